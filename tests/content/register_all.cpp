#include "content/register_all.h"

#ifdef HAS_PLATFORM_RENDER
#include "platform/render/register.h"
#endif

namespace content {

void RegisterAll() {
#ifdef HAS_PLATFORM_RENDER
    engine::RegisterRenderComponents();
#endif
}

}  // namespace content
