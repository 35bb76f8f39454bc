// Mesa's software GL driver keeps a few allocations to the end of the process and is unloaded
// before the leak check runs, so its leaks cannot be told apart by module. Under the sanitizers
// the render tests therefore check memory errors but not leaks; every other test checks both.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
