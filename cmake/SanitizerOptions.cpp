// The options every program of the sanitizer build starts with; ASAN_OPTIONS still overrides
// them.
//
// glibc allocates the thread-local blocks of libraries opened with dlopen (Mesa's LLVM, for
// one) with malloc. When such a block happens to start 16 bytes into a page, GCC 12's sanitizer
// runtime takes the 16 bytes before it (AddressSanitizer's own chunk header) for the block
// header of an older glibc and gives LeakSanitizer a range made of that header's fields; the
// leak check at exit then crashes scanning it ("Tracer caught signal 11"). Whether it happens
// depends only on where the block lands in the heap, so any change to what a program allocates
// can bring it on. The blocks are ordinary heap chunks that the thread's own TLS reaches, so
// the leak check finds everything they hold without the runtime tracking them.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
