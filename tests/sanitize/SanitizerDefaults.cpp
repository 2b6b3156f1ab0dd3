// Run-time defaults of the instrumented suites and fuzz targets: undefined behaviour stops
// the program with a stack trace, like a memory error does. ASAN_OPTIONS and UBSAN_OPTIONS
// given at run time still win.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
