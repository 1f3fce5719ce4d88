// Defaults of the sanitizer runtimes, linked into every program of the sanitizer and the fuzz builds. Being compiled
// in, they hold also where a test starts the program with a cleared environment (the end-to-end harness runs it
// under env -i); ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still add to them and override them.
//
// PRISMEL_LSAN_SUPPRESSIONS is the path of lsan.supp beside this file, given when this file is compiled.

#ifndef PRISMEL_LSAN_SUPPRESSIONS
#error "compile with -DPRISMEL_LSAN_SUPPRESSIONS=\"/path/to/lsan.supp\""
#endif

extern "C" {

// Stop at the first error of any kind, and report leaks at exit. The fault tests preload their system call injector
// ahead of everything, the runtime included; the runtime then comes second in the library list, which it would refuse
// to start with. The injector's calls go on through the runtime's interceptors to the C library, so nothing is lost.
const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:print_summary=1:verify_asan_link_order=0";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0:suppressions=" PRISMEL_LSAN_SUPPRESSIONS;
}

} // extern "C"
