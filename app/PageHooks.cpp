/*
 * Answers the page's questions about the running session as JSON text. setPageSession has to come
 * first; until then the answers are an empty array and null. Both exported functions share one
 * answer buffer, so the caller must copy the text before asking again.
 */
#include "app/PageHooks.h"

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/Session.h"

namespace {

Session* pageSession = nullptr;
std::string answer;  // the text handed to the page stays alive until its next question

// Input positions count y upwards, the page counts it downwards, hence the flip: on a 1080x1920
// screen (540, 480) becomes x 0.5, y 0.75.
nlohmann::json canvasPoint(platform::World& world, glm::vec2 screen) {
  const glm::vec2 size = world.input().screenSize();
  return {{"x", screen.x / size.x}, {"y", 1.0f - screen.y / size.y}};
}

const char* reply(const nlohmann::json& value) {
  answer = value.dump();
  return answer.c_str();
}

}  // namespace

void setPageSession(Session* session) { pageSession = session; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* precinct_bot_gesture() {
  nlohmann::json steps = nlohmann::json::array();
  if (!pageSession) return reply(steps);
  for (const autoplay::TouchStep& step : pageSession->adviser().takeAdvice()) {
    nlohmann::json point = canvasPoint(pageSession->world(), step.position);
    point["phase"] = platform::touchPhaseName(step.phase);
    steps.push_back(std::move(point));
  }
  return reply(steps);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* precinct_press_point(const char* name) {
  // This sends the JSON text "null", not a null pointer.
  if (!pageSession || !name) return reply(nullptr);
  const std::optional<glm::vec2> at = pageSession->world().input().resolvePress(name);
  return reply(at ? canvasPoint(pageSession->world(), *at) : nlohmann::json(nullptr));
}
