#include "tutorial/tutorial_data.h"
