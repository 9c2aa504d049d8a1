#pragma once
// Draws the 3D view: every enabled mesh and sprite renderer on an active object, through each
// enabled camera that draws to the screen, in increasing camera depth. Opaque surfaces are
// grouped by mesh and texture and drawn instanced; transparent ones (alpha materials, sprites
// such as dirt decals) follow back to front without writing depth.
#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/GraphicsSystem.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/scene/Frustum.h"
#include "frontend/scene/TransformMatrices.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

namespace frontend {

struct SceneStats {
  int cameras = 0;
  int instances = 0;
  int drawCalls = 0;
  int culled = 0;  // wholly outside the view
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // Draws into the bound framebuffer, `targetWidth` x `targetHeight` pixels, which covers the
  // engine's screen (possibly at another resolution).
  // `perPixelLighting` false lights at the vertices: faster, and close on these low-polygon shapes.
  void Render(engine::GraphicsSystem& graphics, int targetWidth, int targetHeight, TextureCache& textures,
              bool perPixelLighting);

  // The main camera's view-projection of the last frame, for world-space canvases.
  bool hasMainCamera() const { return hasMain_; }
  const glm::mat4& mainViewProjection() const { return mainViewProjection_; }
  const SceneStats& stats() const { return stats_; }
  // Lit per vertex under directional light alone, flat faces take one colour each (the same
  // picture, less work); off, they are interpolated as round shapes are, for comparing the two.
  void SetFlatFaces(bool on) { flatFaces_ = on; }

 private:
  struct Instance {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float emission[4];
    float uvScaleOffset[4];
  };
  struct Draw {
    int mesh = 0;
    GLuint texture = 0;
    bool twoSided = false;
    int sortingOrder = 0;
    float distance = 0.0f;
    bool large = false;  // fills much of the view: drawn after the rest (see DrawOrder.h)
    Instance instance;
  };
  // How a material paints a surface, as the shaders take it; emission's alpha 1 marks it unlit.
  struct Surface {
    engine::Color color;
    engine::Color emission{0, 0, 0, 0};
    float uv[4] = {1, 1, 0, 0};
    std::shared_ptr<engine::Texture> texture;
    bool transparent = false;
  };
  static Surface SurfaceOf(const engine::Material* material);
  struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;  // of the sphere round the origin that holds it
    glm::vec3 halfExtent{0.0f};  // of the box round the origin that holds it
  };

  void Collect(engine::GraphicsSystem& graphics, const engine::Camera& camera, const Frustum& frustum,
               TextureCache& textures);
  // One primitive (or its coarse version) placed by `model`, unless the view misses it.
  void Add(int mesh, bool twoSided, const glm::mat4& model, const Surface& surface, int sortingOrder,
           const Frustum& frustum, TextureCache& textures);
  void DrawList(std::vector<Draw>& draws, bool transparent);
  void Flush(const Draw& first, std::size_t count);
  // Lights, view and texture unit into both programs of the lighting in use.
  void SetFrameUniforms(engine::GraphicsSystem& graphics, const glm::mat4& viewProjection);

  // By lighting (shaders::Lighting's order) and texturing (0 plain, 1 textured).
  static constexpr int kPerPixel = 0, kPerVertex = 1, kPerFace = 2;
  ShaderProgram programs_[3][2];
  ShaderProgram* program_ = &programs_[0][0];
  int lighting_ = kPerPixel;
  bool flatFaces_ = true;
  bool perFace_ = false;  // this frame's flat faces take their programs of kPerFace
  GLuint white_ = 0;
  // The six primitives, then coarse versions of the round ones (cylinder, capsule, sphere).
  std::array<GpuMesh, 9> meshes_{};
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::size_t batchOffset_ = 0;  // bytes into the instance buffer of the batch being drawn
  std::vector<Instance> staging_;
  std::vector<Draw> opaque_, transparent_;
  TransformMatrices matrices_;
  glm::vec3 eye_{0.0f};
  // Of the camera being drawn, for picking a round mesh's detail by its size on screen.
  float pixelScale_ = 0.0f;
  bool orthographic_ = false;
  bool hasMain_ = false;
  glm::mat4 mainViewProjection_{1.0f};
  SceneStats stats_;
};

}  // namespace frontend
