// The main of every test executable: headless SDL drivers unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Mesa's software GL driver keeps a few blocks for the life of the process and is unloaded before
// the leak check runs, which then reports them with no module left to name. Kept loaded, they stay
// reachable from its globals and are not reported.
static void KeepGlDriverLoaded() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
        if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return;
    }
}
#else
static void KeepGlDriverLoaded() {}
#endif

int main(int argc, char** argv) {
    KeepGlDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
