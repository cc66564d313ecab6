#pragma once
// One slot of a holder: the folder standing in it (or none) and the object marking where it stands.
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class ArchiveItem;

struct ArchiveData {
  platform::Ref<ArchiveItem> archiveItem;
  platform::Ref<platform::Object> pos;
};
