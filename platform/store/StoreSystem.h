/*
 * Owns one Store for the life of the system, either built from a definition or taken over from the
 * caller, and lends it out by reference.
 */
#pragma once
// Makes the run's store reachable from components: world.system<StoreSystem>()->store().
#include <memory>

#include "platform/runtime/System.h"
#include "platform/store/Store.h"

namespace platform {

class StoreSystem : public System {
 public:
  explicit StoreSystem(const StoreDef& def) : store_(std::make_unique<Store>(def)) {}
  // store() dereferences this pointer unchecked, so it must not be null.
  explicit StoreSystem(std::unique_ptr<Store> store) : store_(std::move(store)) {}
  const char* systemName() const override { return "StoreSystem"; }
  Store& store() { return *store_; }

 private:
  std::unique_ptr<Store> store_;
};

}  // namespace platform
