# precinct_minigame(<Controller> DEPS ...) — everything a mini-game folder builds, in one call:
#   precinct_<Controller>      the game: every .cpp of the folder but *Bot.cpp, with the level kit and DEPS;
#   precinct_<Controller>_bot  its scripted player, every *Bot.cpp: input only, so it links the autoplay
#                              interface, the runtime (input) and render (world to screen) and nothing else.
# The level table (minigames/LevelTable.cpp) links every game and bot registered here.
function(precinct_minigame controller)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(game_sources ${sources})
  list(FILTER game_sources EXCLUDE REGEX "Bot\\.cpp$")
  set(bot_sources ${sources})
  list(FILTER bot_sources INCLUDE REGEX "Bot\\.cpp$")
  precinct_module(precinct_${controller} SOURCES ${game_sources} DEPS precinct_minigame_kit ${G_DEPS})
  set_property(GLOBAL APPEND PROPERTY PRECINCT_MINIGAME_LIBRARIES precinct_${controller})
  if(bot_sources)
    precinct_module(precinct_${controller}_bot SOURCES ${bot_sources}
      DEPS precinct_autoplay precinct_runtime precinct_render)
    set_property(GLOBAL APPEND PROPERTY PRECINCT_MINIGAME_LIBRARIES precinct_${controller}_bot)
  endif()
endfunction()
