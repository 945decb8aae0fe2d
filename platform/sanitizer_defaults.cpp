// Defaults for the sanitizers when the game or a test is built with them:
// leaks inside the system libraries (SDL, OpenAL, FluidSynth and what they
// load) are theirs, not the game's. Without sanitizers nothing reads these.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
  return "leak:libSDL\n"
         "leak:libopenal\n"
         "leak:libfluidsynth\n"
         "leak:libglib\n"
         "leak:libpulse\n"
         "leak:libasound\n"
         "leak:libX11\n"
         "leak:libdbus\n"
         "leak:libgomp\n"
         "leak:libsndfile\n";
}
}
