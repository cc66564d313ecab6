// SDL built from its own sources calls runtime helpers that emscripten only links on request.
mergeInto(LibraryManager.library, {
  precinct_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  precinct_sdl_deps: function() {},
});
