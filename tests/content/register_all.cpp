#include "content/register_all.h"

namespace content {

void RegisterAll() {}

}  // namespace content
