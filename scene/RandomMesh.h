#pragma once
// Gives the renderer on its object one of several meshes, drawn once: props that vary from play to play.
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"
#include "scene/RandomPick.h"

class RandomMesh : public platform::Component {
  PRECINCT_COMPONENT(RandomMesh)
 public:
  std::vector<std::shared_ptr<platform::Mesh>> meshes;

  void onStart() override;

 private:
  sceneutil::RandomPick pick_;
};
