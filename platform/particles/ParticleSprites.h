#pragma once
// Sprite ids the presets use. The renderer maps each id to a procedurally drawn sprite; an unknown
// id draws as a soft round dot.
namespace platform::particleSprites {

inline constexpr const char* kDot = "dot";                         // soft round dot
inline constexpr const char* kConfettiSquare = "confetti_square";  // small flat square
inline constexpr const char* kConfettiStrip = "confetti_strip";    // thin rectangle, 1:3
inline constexpr const char* kSpark = "spark";                     // bright dot with a glow
inline constexpr const char* kSmoke = "smoke";                     // soft blob, white (tinted grey)
inline constexpr const char* kCoin = "coin";                       // gold coin, front view
inline constexpr const char* kStar = "star";                       // five-pointed star
inline constexpr const char* kHeart = "heart";
// Reaction faces: good ones, then bad ones.
inline constexpr const char* kEmojiHappy = "emoji_happy";
inline constexpr const char* kEmojiLove = "emoji_love";  // heart eyes
inline constexpr const char* kEmojiLaugh = "emoji_laugh";
inline constexpr const char* kEmojiCool = "emoji_cool";  // sunglasses
inline constexpr const char* kThumbsUp = "thumbs_up";
inline constexpr const char* kEmojiSad = "emoji_sad";
inline constexpr const char* kEmojiAngry = "emoji_angry";
inline constexpr const char* kEmojiShock = "emoji_shock";
inline constexpr const char* kThumbsDown = "thumbs_down";

}  // namespace platform::particleSprites
