// SdlRenderer: the Renderer on an SDL_Renderer — the window's, or the software renderer over the
// headless surface. Both run this same code, so a headless screenshot is what the window shows.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>
#include <SDL_pixels.h>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace ka {

class SdlRenderer : public Renderer {
 public:
  /// Draws through `renderer` (not owned; it must outlive this object). `ownsPresent` false: the
  /// output is an in-memory surface that nothing presents.
  SdlRenderer(SDL_Renderer* renderer, bool presents);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  PixelSize ScreenSize() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  bool ReadPixels(PixelBuffer& out) override;
  /// Headless: writes the frame now. In a window the pixels are gone once shown, so the shot is
  /// taken from the next frame, just before it is presented.
  bool SaveScreenshot(const std::string& path) override;
  /// Screenshots that could not be written so far (a window's counts once its frame is shown),
  /// and why the first of them failed ("path: reason").
  int failedScreenshots() const { return _failedShots; }
  const std::string& firstScreenshotError() const { return _firstShotError; }

  void DrawTexture(const TexturedQuad& quad) override;
  void DrawRect(const ColoredQuad& quad) override;
  void DrawFilled(const FilledQuad& quad) override;
  void DrawText(const TextRun& run) override;
  void PushClipRect(const Rect& rect) override;
  void PopClipRect() override;

  TextureHandle BeginLayer(TextureHandle layer, Color clear) override;
  void EndLayer() override;

  TextureHandle LoadTexture(std::string_view path, int width = 0, int height = 0) override;
  TextureHandle LoadTextureExact(std::string_view path, int width, int height) override;
  TextureHandle LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string_view key) override;
  PixelSize TextureSize(TextureHandle texture) const override;
  PixelSize ImageSize(std::string_view path) override;
  void ReleaseTexture(TextureHandle texture) override;

  Vector2 MeasureText(const FontStyle& font, std::string_view text) override;
  FontMetrics Metrics(const FontStyle& font) override;

  /// Textures alive (pictures and cached text), for tests of the caches.
  std::size_t textureCount() const;
  /// SVG rasterisations so far, whole or in part (tests of when pictures are made).
  int rasterisations() const { return _rasterisations; }
  /// The size steps SVG rasterisation rounds up to (exposed for tests).
  static int SizeStep(int pixels);

  static constexpr std::size_t kTextCacheLimit = 512;

  /// A quad as a plain SDL program would hand it over: one SDL_RenderCopyExF with the quad's tint,
  /// mirroring and turn, blended. The round benchmark draws its frames' lists this way to compare.
  struct PlainCopy {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0.0;
    SDL_FPoint center{};
    int flip = 0;  // SDL_RendererFlip
    SDL_Color tint{};
  };
  /// False when the quad draws nothing. Pictures rasterised in part are rasterised whole for it.
  bool Plain(const TexturedQuad& quad, PlainCopy& out);
  /// The quad DrawText draws for `run` (its texture kNoTexture when the run draws nothing).
  TexturedQuad TextQuad(const TextRun& run);
  SDL_Renderer* sdl() const { return _renderer; }

 private:
  struct FileEntry {
    bool loaded = false;
    bool svg = false;
    std::vector<std::uint8_t> bytes;  // an SVG's source, kept to rasterise other sizes
    PixelSize natural{};
    std::vector<std::pair<PixelSize, TextureHandle>> sizes;
  };
  struct TextureEntry {
    SDL_Texture* texture = nullptr;  // nullptr until a picture rasterised in part is first drawn
    // Mirrored copies (x, y, both), made when first drawn mirrored: the software renderer would
    // otherwise mirror into a temporary surface every frame.
    std::array<SDL_Texture*, 3> flipped{};
    PixelSize size{};                // the whole picture's size at this scale
    std::uint32_t generation = 0;
    const FileEntry* picture = nullptr;  // set: only `region` of the picture is rasterised
    SDL_Rect region{};
  };
  /// Where DrawTexture puts a quad, in SDL's terms.
  struct Placed {
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0.0;
    bool turned = false;
    int flip = 0;
    SDL_FPoint center{};
    SDL_Color tint{};
  };
  struct TextEntry {
    TextureHandle texture = kNoTexture;
    std::uint64_t lastUsed = 0;
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using StringMap = std::unordered_map<std::string, FileEntry, StringHash, std::equal_to<>>;

  FileEntry& File(std::string_view path);
  TextureHandle LoadSvg(std::string_view path, FileEntry& file, int width, int height, bool exact);
  TextureHandle Adopt(SDL_Texture* texture, const FileEntry* picture = nullptr, PixelSize size = {});
  const TextureEntry* Entry(TextureHandle handle) const;
  SDL_Texture* Get(TextureHandle handle, PixelSize* size = nullptr);
  static bool Covers(const TextureEntry& entry, const SDL_Rect& part);
  bool RasterisePart(TextureEntry& entry, SDL_Rect part);
  TTF_Font* Font(const FontStyle& style);
  TextureHandle TextTexture(const FontStyle& style, std::string_view text);
  void TrimTextCache();
  bool Clipped() const;
  void Geometry(SDL_Texture* texture, const std::vector<Vector2>& screen, const std::vector<Vector2>& uv,
                Color color, const std::vector<int>& indices);
  void CaptureIfPending();
  bool Place(const TexturedQuad& quad, const TextureEntry& entry, Placed& out) const;
  void CopySoftware(TextureEntry& entry, SDL_Rect src, const SDL_FRect& dst, SDL_Color tint, int flip, bool opaque);
  SDL_Texture* Flipped(TextureEntry& entry, int flip);
  SDL_Texture* Solid(int width, int height, SDL_Color color);
  static void DestroyTextures(TextureEntry& entry);

  SDL_Renderer* _renderer;
  bool _presents;
  bool _software = false;  // SDL's software renderer: blits want integer, on-screen rectangles
  std::vector<TextureEntry> _textures;
  std::vector<std::uint32_t> _freeSlots;
  StringMap _files;
  std::unordered_map<std::string, TextEntry, StringHash, std::equal_to<>> _texts;
  std::unordered_map<int, TTF_Font*> _fonts;  // key: size * 2 + bold
  std::string _textKey;                       // scratch, kept to avoid a heap allocation per run
  struct ClipRect {
    int x, y, w, h;
  };
  std::vector<ClipRect> _clips;
  std::vector<ClipRect> _screenClips;  // the screen's clips, kept while a layer is drawn
  bool _inLayer = false;
  // Blocks of one colour without an alpha channel, for translucent rectangles (below).
  struct SolidBlock {
    int width = 0, height = 0;
    std::uint32_t rgb = 0;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  std::vector<SolidBlock> _solids;
  bool _layerFailed = false;  // logged once
  std::string _pendingShot;
  int _failedShots = 0;
  std::string _firstShotError;
  std::uint64_t _frame = 0;
  int _rasterisations = 0;
  bool _ttfStarted = false;
  // Scratch buffers for geometry, reused.
  std::vector<Vector2> _polyScreen;
  std::vector<Vector2> _polyUv;
  std::vector<int> _polyIndices;
  std::vector<SDL_Vertex> _vertices;
};

}  // namespace ka
