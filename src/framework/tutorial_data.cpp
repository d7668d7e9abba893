#include "framework/tutorial_data.h"
