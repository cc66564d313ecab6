#pragma once
// The three kinds of advertisement the game uses.

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };
inline constexpr int kAdFormatCount = 3;

const char* adFormatName(AdFormat format);  // "banner", "interstitial", "rewarded"

enum class AdBannerPosition { Bottom, Top };

}  // namespace platform
