#pragma once
// Turns one raw HTTP request into the raw answer; no sockets, so tests can drive it directly.
#include <string>

#include "tools/timeserver/TimeServerDef.h"

namespace timeserver {

class ServerClock;

inline constexpr const char* kTimePath = "/MobileGames/time.php";
inline constexpr const char* kGarbageBody = "<html><body>maintenance</body></html>";

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string text;  // the full response bytes
};

// True once `request` holds a complete header block (ended by an empty line).
bool requestComplete(const std::string& request);

// Answers a complete request. Ok and Slow answer the time, Garbage a body that is not one; Close is
// handled by the server (it never gets here).
HttpAnswer answerRequest(const std::string& request, Mode mode, const ServerClock& clock);

// An error answer (400, 404, 405, 431) with a one-line plain-text body.
HttpAnswer errorAnswer(int status);

}  // namespace timeserver
