// A headless engine that draws: a software surface, the render pass, a main camera, and a folder
// of small pictures the tests write themselves.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "testkit/engine_fixture.h"
#include "testkit/headless_drawing.h"

namespace ka::test {

class RenderFixture : public EngineFixture {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  RenderFixture() {
    // The folder is named after the running test, so the fixture can only be built inside one:
    // current_test_info() is null elsewhere.
    _dir = std::filesystem::temp_directory_path() /
           ("ka_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_dir);
    Sprite::SetArtDirectory(_dir.string());
    GameObject& cam = scene().CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);  // 18 pixels per unit at 180 pixels high
    camera->SetBackgroundColor(Color::black());
  }
  ~RenderFixture() override {
    // This body runs before the members are destroyed, so sprites are unloaded while the drawing
    // surface still exists and before their files go.
    Sprite::UnloadAll();
    Sprite::SetArtDirectory({});
    // Passing an error code keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  /// Writes an SVG into the art folder and returns its name.
  std::string WriteSvg(const std::string& name, int size, const std::string& body) {
    // The viewBox equals the pixel size, so the body can be written in pixels. The temporary
    // stream closes with the statement, and the file is complete on return.
    std::ofstream(_dir / name) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\""
                               << size << "\" viewBox=\"0 0 " << size << " " << size << "\">" << body << "</svg>";
    return name;
  }
  std::string SolidSvg(const std::string& name, const char* fill, int size = 64) {
    return WriteSvg(name, size, "<rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) +
                                    "\" fill=\"" + fill + "\"/>");
  }

  SpriteRenderer& AddSprite(const std::string& name, Sprite* sprite, Vector3 at, int order = 0) {
    GameObject& go = scene().CreateObject(name);
    go.transform().SetLocalPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    return r;
  }

  /// Draws one frame and reads it back.
  PixelBuffer Frame() {
    // This is a real engine step, so particles and animations advance with each frame that is read
    // back.
    Step(1);
    return drawing.Pixels();
  }

  std::filesystem::path dir() const { return _dir; }

  // Members are initialised in declaration order, so drawing must stay above surface and render,
  // which are taken from it and must not outlive it. If drawing could not be set up, surface is
  // null.
  HeadlessDrawing drawing{engine(), {.width = kWidth, .height = kHeight, .passes = DrawingOptions::Passes::Render}};
  HeadlessSurface* surface = drawing ? &drawing.surface() : nullptr;
  RenderSystem* render = drawing.render();
  Camera* camera = nullptr;

 private:
  std::filesystem::path _dir;
};

}  // namespace ka::test
