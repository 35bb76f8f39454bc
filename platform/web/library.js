// JavaScript the game links in (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL's Web Audio backend calls these two from its own JavaScript; asking for this function
  // (the web host does, once) links them in.
  lt_web_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  lt_web_audio_support: function () {},
});
