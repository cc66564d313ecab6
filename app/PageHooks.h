#pragma once
// What the page may ask the running game (browser build only): the bot's next gesture and where a named
// button sits, both in fractions of the canvas from its top-left corner, as JSON text.
class Session;

void setPageSession(Session* session);

extern "C" {
// [{"phase":"began","x":0.5,"y":0.7}, ...]: one step per frame; [] while the bot waits.
const char* precinct_bot_gesture();
// {"x":0.5,"y":0.8} when the UI element with that name is shown, else null.
const char* precinct_press_point(const char* name);
}
