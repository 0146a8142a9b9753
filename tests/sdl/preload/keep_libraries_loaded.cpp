// Preloaded into the windowed app by the sanitizer build's window tests: a
// dlclose that keeps every library loaded until the process ends. SDL and
// Mesa unload the GL driver and D-Bus before the leak check runs at exit;
// unloaded, the memory their globals held looks leaked by nobody, with no
// module to name. Kept loaded, their globals still count, and a leak inside
// one of them names its library, which tests/sdl/lsan.supp can suppress.
extern "C" int dlclose(void*) { return 0; }
