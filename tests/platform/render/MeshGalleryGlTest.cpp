/*
 * Renders nine generated meshes in a 3x3 grid with a ground plane, a line, a label and a 2D title
 * panel, all in one frame. Four of the shapes are then found again by projecting their centres
 * through the same camera and averaging a few pixels there. The check compares only which colour
 * channel dominates, because lighting changes the brightness of a material. The frame can also be
 * saved for viewing by eye.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

// Every procedural mesh under the default light, as the levels show them; each reads as its colour.
TEST_F(GlTest, EveryMeshShowsLitInItsColour) {
  log::setStderrEnabled(false);
  World world(WorldDef{.headless = false, .screenSize = glm::vec2(size_)});
  RenderSystem& rs = world.addSystem<RenderSystem>();
  Object& camObj = world.createObject("camera");
  camObj.transform().setPosition({0, 1.5f, -12});
  camObj.transform().setEulerAngles({8, 0, 0});
  Camera& cam = camObj.addComponent<Camera>();
  cam.setBackgroundColor(palette::kBackground);
  world.createObject("sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
  struct Item {
    MeshData mesh;
    glm::vec4 color;
  };
  // The order matters: an item's index sets its grid cell, its shading, the special case for the
  // quad and which shapes are sampled at the end.
  Item items[] = {{meshgen::cube(), palette::kRed},
                  {meshgen::sphere(), palette::kOrange},
                  {meshgen::cylinder(0.5f, 1.2f), palette::kYellow},
                  {meshgen::cone(0.5f, 1.2f, 8), palette::kGreen},
                  {meshgen::capsule(0.4f, 1.4f, 8, 3), palette::kSky},
                  {meshgen::torus(0.45f, 0.16f, 12, 6), palette::kBlue},
                  {meshgen::roundedBox({1, 1, 1}, 0.2f), palette::kPurple},
                  {meshgen::quad(), palette::kPink},
                  {meshgen::roundedBox({1.2f, 0.5f, 0.8f}, 0.15f), palette::kBrown}};
  glm::vec4 colors[9];
  for (int i = 0; i < 9; ++i) colors[i] = items[i].color;
  glm::vec3 centres[9];
  for (int i = 0; i < 9; ++i) {
    Object& o = world.createObject("shape");
    // Column is i % 3 and row is i / 3, with rows going down. Item 5 is column 2, row 1, so it
    // sits at x = 2 * 2.2 - 2.2 = 2.2 and y = 3.2 - 2.4 = 0.8.
    centres[i] = {static_cast<float>(i % 3) * 2.2f - 2.2f, 3.2f - static_cast<float>(i / 3) * 2.4f, 0.0f};
    o.transform().setPosition(centres[i]);
    o.transform().setEulerAngles({20, 30, 0});
    if (i == 7) o.transform().setEulerAngles({0, 0, 0});  // the quad faces the camera
    // The middle row is faceted, as low-poly props are.
    o.addComponent<MeshRenderer>(Mesh::create(std::move(items[i].mesh)),
                                 Material::create({.color = items[i].color, .flatShading = i / 3 == 1}));
  }
  Object& ground = world.createObject("ground");
  ground.transform().setPosition({0, -2.8f, 3});
  ground.addComponent<MeshRenderer>(Mesh::create(meshgen::plane({14, 12})),
                                    Material::create({.color = palette::kLime}));
  auto& line = world.createObject("line").addComponent<LineRenderer>();
  line.setPositions({{-3, -2.6f, -1}, {-1, -2.0f, -1}, {1, -2.6f, -1}, {3, -2.0f, -1}});
  line.setWidth(0.15f, 0.05f);
  line.setColors(palette::kRed, palette::kYellow);
  auto& label = world.createObject("label").addComponent<TextMesh3D>("+10");
  label.transform().setPosition({0, 4.6f, 0});
  label.setFaceCamera(true);
  label.setColor(palette::kWhite);
  label.setCharacterSize(0.9f);
  label.setOutline(0.06f, palette::kNavy);
  rs.addOverlay(0, [](Draw2D& d) {
    glm::vec2 s = d.screenSize();
    // The panel runs from 50 to 10 pixels below the top edge, so its middle is at s.y - 30, where
    // the title is centred.
    d.roundRect({.rect = {10, s.y - 50, s.x - 20, 40},
                 .color = palette::kPanel,
                 .radius = 20,
                 .outlineWidth = 3,
                 .outlineColor = palette::kPanelOutline});
    d.text({.text = "Shapes",
            .position = {s.x * 0.5f, s.y - 30},
            .size = 22,
            .color = palette::kText,
            .bold = true,
            .align = TextAlign::Center,
            .baseline = TextBaseline::Middle});
  });
  world.render();
  // The picture is written only when the variable is set; the checks below don't depend on it.
  if (const char* out = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(out) + "/meshes.png", size_.x, size_.y);
  }
  // Lit colour keeps the hue: the strongest channel of the material stays the strongest on screen.
  auto strongest = [](const glm::vec4& c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); };
  // These are the red, orange, blue and purple items. On a tie, strongest prefers red, then green,
  // for both the material and the screen colour.
  for (int i : {0, 1, 5, 6}) {
    // The camera is on the -z side, so the offset moves the probe from the centre of the shape
    // towards the viewer before it is projected.
    glm::vec3 s = cam.worldToScreenPoint(centres[i] + glm::vec3(0, 0, -0.3f));
    glm::vec4 got = meanColor(static_cast<int>(s.x) - 2, static_cast<int>(s.y) - 2, 4, 4);
    EXPECT_EQ(strongest(got), strongest(colors[i])) << "shape " << i;
  }
}
