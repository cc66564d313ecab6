/*
 * Runs the chest screen as one or two passes of picks. PrepareChests() resets it on each enable;
 * touching a plain chest starts OpenChestRoutine(), which spends a key, opens the chest and leaves
 * coins and effects to CollectAndEnd(). When the picks run out PassEnd() offers a video, and
 * WatchVideoCallBack() starts a second pass that ends by closing the screen. Touching the gold
 * chest only asks for a video; OpenGoldChest() opens it. closing_ marks the way out and turns away
 * further touches.
 */
#include "rewards/ChestsManager.h"

#include <utility>

#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AdmobManager.h"
#include "ui/RewardHooks.h"
#include "ui/UIManager.h"

using platform::Ref;
using platform::Routine;
using platform::waitSeconds;

void ChestsManager::onEnable() { PrepareChests(); }

void ChestsManager::PrepareChests() {
  closing_ = false;
  if (platform::ParticleSystem* p = enterParticles.get()) p->play();
  currentOpenedChests = 0;
  for (Ref<Chest>& c : chests)
    if (c) c->setPickable(true);
  if (goldChest) goldChest->setPickable(true);
  for (Ref<platform::Animator>& k : keys)
    if (k) k->play("appear");
  // The gold chest trades places with a random plain one. Exchanging the two positions keeps every
  // spot filled once; if the drawn reference is empty the gold chest stays put.
  if (goldChest && !chests.empty()) {
    const int a = world().random().range(0, static_cast<int>(chests.size()));
    auto* gold = goldChest->object().getComponent<platform::RectTransform>();
    auto* plain = chests[a] ? chests[a]->object().getComponent<platform::RectTransform>() : nullptr;
    if (gold && plain) {
      const glm::vec2 g = gold->anchoredPosition();
      gold->setAnchoredPosition(plain->anchoredPosition());
      plain->setAnchoredPosition(g);
    }
  }
  if (platform::ParticleSystem* p = goldChestParticles.get()) p->play();
  for (Ref<platform::Button>* b : {&watchVideoButton, &NoThanksButton}) {
    if (platform::Button* button = b->get()) {
      // Hidden but already interactable, so PassEnd() only has to show them.
      button->object().setActive(false);
      button->setInteractable(true);
    }
  }
  if (platform::Label* text = keysText.get()) text->setText("Pick 3 Chests");
  showKeysText(true);
  secondTime = false;
}

int ChestsManager::closedPlainChests() const {
  int n = 0;
  for (const Ref<Chest>& c : chests)
    if (c && c->pickable()) ++n;
  return n;
}

void ChestsManager::showButton(const Ref<platform::Button>& button, bool on) {
  if (platform::Button* b = button.get()) b->object().setActive(on);
}

void ChestsManager::showKeysText(bool on) {
  if (platform::Label* text = keysText.get()) text->object().setActive(on);
}

void ChestsManager::showNoAd() { callHudHook(rewardHooks().ShowNoAdAvailableText, "ShowNoAdAvailbeText"); }

// An opened chest is no longer pickable, so touching it again does nothing. The gold chest stays
// pickable until its reward opens it, so its video can be asked for again.
void ChestsManager::OnChestTouched(Chest& chest) {
  if (closing_ || !chest.pickable()) return;
  startRoutine(OpenChestRoutine(Ref<Chest>(&chest)));
}

void ChestsManager::OnWatchVideoButton() {
  AdmobManager* ads = AdmobManager::instance.get();
  if (ads && ads->CheckRewardVideoLoaded()) {
    ads->ShowRewardedVideo(RewardType::keys);
  } else {
    showNoAd();
  }
}

Routine ChestsManager::OpenChestRoutine(Ref<Chest> chest) {
  if (!chest) co_return;
  if (chest->isGoldChest) {
    AdmobManager* ads = AdmobManager::instance.get();
    if (ads && ads->CheckRewardVideoLoaded()) {
      ads->ShowRewardedVideo(RewardType::goldChest);
    } else {
      showNoAd();
    }
    co_return;
  }
  const int prize = world().random().range(kPrizeMin, kPrizeMax);
  // The count doubles as the index of the next key. With three keys, a fourth touch finds 3 >= 3
  // and opens nothing.
  if (currentOpenedChests >= static_cast<int>(keys.size())) co_return;
  if (platform::Animator* key = keys[currentOpenedChests].get()) key->setTrigger("collect");
  // The key is spent and the chest switched off before the first wait, so a touch during the delay
  // already sees the new state.
  ++currentOpenedChests;
  chest->OnChestPressed(prize);
  co_await CollectAndEnd(chest, prize);
}

// The call can come after the screen was closed, when there is no chest to show opening.
void ChestsManager::OpenGoldChest() {
  if (!object().activeInHierarchy()) {
    platform::log::warning("Gold chest reward with the chest screen closed: skipped");
    return;
  }
  startRoutine(GoldChestRoutine());
}

Routine ChestsManager::GoldChestRoutine() {
  const int prize = world().random().range(kGoldPrizeMin, kGoldPrizeMax);
  if (platform::ParticleSystem* p = goldChestParticles.get()) p->stop();
  if (!goldChest) co_return;
  goldChest->OnChestPressed(prize);
  // The gold chest spends no key, so currentOpenedChests is unchanged and the pass goes on if
  // picks and closed chests remain.
  co_await CollectAndEnd(goldChest, prize);
}

Routine ChestsManager::CollectAndEnd(Ref<Chest> chest, int prize) {
  co_await waitSeconds(kCollectDelay);
  if (UIManager* ui = UIManager::Current("crediting a chest")) ui->AddCoinsAmount(prize, "chest");
  platform::trace::emit("chest_opened", {{"prize", prize}, {"gold", chest && chest->isGoldChest}});
  platform::Object* fx = collectParticles.get();
  if (fx && chest) {
    auto* at = chest->object().getComponent<platform::RectTransform>();
    auto* place = fx->getComponent<platform::RectTransform>();
    if (at && place)
      place->setAnchoredPosition(at->anchoredPosition() + glm::vec2(0.0f, at->height() * kCollectHeight));
    fx->setActive(true);
  }
  co_await waitSeconds(kCollectShown);
  // Read again rather than reusing fx, since the object may have gone during the wait.
  if (platform::Object* f = collectParticles.get()) f->setActive(false);
  // With no closed chest left the remaining picks cannot be made, so the pass ends here too.
  if (currentOpenedChests < targetChests && closedPlainChests() > 0) co_return;
  co_await PassEnd();
}

Routine ChestsManager::PassEnd() {
  co_await waitSeconds(kPassEndDelay);
  // The player may have left during the wait, and the end effects must not play over the closing.
  if (closing_) co_return;
  if (platform::ParticleSystem* p = endParticles.get()) p->play();
  // The video is offered once per visit: after the second pass the screen closes without a button
  // press.
  if (secondTime) {
    OnNoThanksButton();
    co_return;
  }
  showButton(watchVideoButton, true);
  showKeysText(false);
  co_await waitSeconds(kNoThanksDelay);
  if (!closing_) showButton(NoThanksButton, true);
}

void ChestsManager::WatchVideoCallBack() {
  if (closing_ || !object().activeInHierarchy()) {
    platform::log::warning("More chest picks with the chest screen closing: skipped");
    return;
  }
  for (int i = 1; i <= 2 && i < static_cast<int>(keys.size()); ++i)
    if (platform::Animator* k = keys[i].get()) k->play("appear");
  // Starting from 1 leaves the two keys replayed above: with three keys, the next picks use
  // indexes 1 and 2 and bring the count to 3.
  currentOpenedChests = 1;
  showButton(watchVideoButton, false);
  showButton(NoThanksButton, false);
  if (platform::Button* b = watchVideoButton.get()) b->setInteractable(false);
  if (platform::Button* b = NoThanksButton.get()) b->setInteractable(true);
  if (platform::Label* text = keysText.get()) text->setText("Pick 2 Chests");
  showKeysText(true);
  secondTime = true;
  // With nothing left to pick no touch could end this pass, so it ends here, and secondTime makes
  // PassEnd() close the screen.
  if (closedPlainChests() == 0) startRoutine(PassEnd());
}

// Reached from PassEnd() as well as by declining; closing_ lets only the first call start
// Closing().
void ChestsManager::OnNoThanksButton() {
  if (closing_) return;
  closing_ = true;
  for (Ref<platform::Button>* b : {&watchVideoButton, &NoThanksButton})
    if (platform::Button* button = b->get()) button->setInteractable(false);
  startRoutine(Closing());
}

Routine ChestsManager::Closing() {
  for (Ref<Chest>& c : chests)
    if (c) c->SetTrigger("ChestBye");
  if (goldChest) goldChest->SetTrigger("ChestBye");
  if (platform::ParticleSystem* p = goldChestParticles.get()) p->stop();
  // Gives the "ChestBye" animations time to play before the screen goes.
  co_await waitSeconds(kByeSeconds);
  // The game manager takes over from here when there is one; otherwise the screen just hides
  // itself, and enabling it again runs PrepareChests().
  if (GameManager* game = GameManager::instance.get()) {
    game->SelectingChestsDone();
  } else {
    object().setActive(false);
  }
}
