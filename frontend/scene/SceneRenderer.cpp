/*
 * Draws the scene once per on-screen camera, using instanced primitives whose buffers are built a
 * single time by Init, which must succeed before Render runs. For each camera, Render sets the
 * eye, pixel scale and uniforms, then Collect turns the visible renderers into draw records
 * through Add, which culls, picks detail and fills in the instance data. DrawList sorts those
 * records, uploads their instances in one go and hands each run of like neighbours to Flush. The
 * members holding the current camera, lighting mode, program and batch offset link these steps, so
 * their order matters.
 */
#include "frontend/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "frontend/scene/DrawOrder.h"
#include "frontend/scene/PrimitiveMesh.h"
#include "frontend/scene/SceneShaders.h"

namespace frontend {
namespace {

// A primitive's enum value doubles as its slot in meshes_, because Init builds slot i from the
// enum value i. The enum must therefore keep its six values at 0 to 5, or slots and shapes part
// ways.
constexpr int kQuadMesh = static_cast<int>(engine::PrimitiveType::Quad);
constexpr int kPrimitives = 6;
// A round shape smaller than this on screen (its bounding sphere's radius, in pixels) is drawn
// with its coarse mesh: the rasteriser's vertex work is most of what such a shape costs.
constexpr float kCoarseBelowPixels = 40.0f;

// The round primitives whose coarse meshes follow the six, in this order.
constexpr engine::PrimitiveType kRound[] = {engine::PrimitiveType::Cylinder, engine::PrimitiveType::Capsule,
                                            engine::PrimitiveType::Sphere};

// The coarse mesh of a round primitive, or -1.
int CoarseMesh(int mesh) {
  // Slots 6, 7 and 8 hold the coarse cylinder, capsule and sphere, so a position in kRound plus 6
  // gives the slot. Flat shapes match nothing and get -1, which Add reads as having no coarser
  // form.
  for (int i = 0; i < 3; ++i)
    if (static_cast<int>(kRound[i]) == mesh) return kPrimitives + i;
  return -1;
}
// Without a material a surface shows in a neutral light grey.
constexpr engine::Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1.0f};

// In the orthographic case the size is half the view's height: size 5 with aspect 2 spans -10 to
// 10 across and -5 to 5 up. In the perspective case the field of view is the vertical angle, in
// degrees.
glm::mat4 Projection(const engine::Camera& c) {
  const float aspect = c.aspect();
  if (c.orthographic) {
    const float h = c.orthographicSize;
    return glm::ortho(-h * aspect, h * aspect, -h, h, c.nearClipPlane, c.farClipPlane);
  }
  return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClipPlane, c.farClipPlane);
}

// glm stores matrices by column without gaps, so the copied floats land in the column order that
// Flush describes to GL.
void Copy(const glm::mat4& m, float* out) { std::memcpy(out, glm::value_ptr(m), sizeof(float) * 16); }
void Copy(const glm::mat3& m, float* out) { std::memcpy(out, glm::value_ptr(m), sizeof(float) * 9); }
void Copy(engine::Color c, float* out) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

engine::Color Multiply(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Layer 3 is tested against mask value 8. A layer outside 0 to 31 has no bit in the mask, so it
// counts as visible, and that check comes first to keep the shift within the width of an int.
bool Visible(const engine::Renderer& r, int cullingMask) {
  if (!r.isActiveAndEnabled()) return false;
  const int layer = r.gameObject().layer();
  return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
}

}  // namespace

// Needs the GL context that made these objects to be current. Zero names are skipped, so it also
// copes with an Init that failed or never ran.
SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vertices) gl::DeleteBuffers(1, &m.vertices);
    if (m.indices) gl::DeleteBuffers(1, &m.indices);
  }
  if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

// Builds the programs first, so a shader that fails ends Init with `error` passed on from Build
// and before any buffer exists.
bool SceneRenderer::Init(std::string& error) {
  for (int lighting = 0; lighting < 3; ++lighting)
    for (int textured = 0; textured < 2; ++textured) {
      const auto l = static_cast<shaders::Lighting>(lighting);
      if (!programs_[lighting][textured].Build(shaders::SceneVertex(l, textured).c_str(),
                                               shaders::SceneFragment(l, textured).c_str(), error))
        return false;
    }
  gl::GenBuffers(1, &instanceBuffer_);
  // Slots 0 to 5 take the full meshes and 6 to 8 the coarse ones, in kRound's order, which
  // CoarseMesh relies on.
  for (int i = 0; i < static_cast<int>(meshes_.size()); ++i) {
    const bool coarse = i >= kPrimitives;
    const MeshData data =
        BuildPrimitive(coarse ? kRound[i - kPrimitives] : static_cast<engine::PrimitiveType>(i), coarse);
    GpuMesh& m = meshes_[static_cast<std::size_t>(i)];
    gl::GenVertexArrays(1, &m.vao);
    // The vertex array must be bound before the buffers: it records the index buffer binding, and
    // each attribute pointer records the array buffer bound at that moment. Flush then needs only
    // to bind the vertex array to get both back.
    gl::BindVertexArray(m.vao);
    gl::GenBuffers(1, &m.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &m.indices);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Both bounds are measured from the origin, not from the middle of the vertices, so Add can
    // take the model's translation as the centre. The unit box gets half extents of 0.5 and a
    // radius of about 0.866.
    for (const MeshVertex& v : data.vertices) {
      const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
      m.radius = std::max(m.radius, glm::length(p));
      m.halfExtent = glm::max(m.halfExtent, glm::abs(p));
    }
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Locations 3 to 6 carry the model matrix's columns, 7 to 9 the normal matrix's, and 10 to 12
    // colour, emission and texture placement. The divisor steps them once per instance; their
    // pointers wait for Flush, as they depend on the batch.
    for (GLuint loc = 3; loc <= 12; ++loc) {
      gl::EnableVertexAttribArray(loc);
      gl::VertexAttribDivisor(loc, 1);
    }
  }
  gl::BindVertexArray(0);
  return true;
}

// Packs the usable lights into the front of two arrays and sends them to each program this frame
// may use. It also decides perFace_, which Flush reads, so it must run before the camera's lists
// are drawn.
void SceneRenderer::SetFrameUniforms(engine::GraphicsSystem& graphics, const glm::mat4& viewProjection) {
  float positions[shaders::kMaxLights * 4] = {};
  float colors[shaders::kMaxLights * 4] = {};
  int count = 0;
  bool directionalOnly = true;
  for (const engine::Light* l : graphics.lights()) {
    // Only lights that pass the next test take up a slot, so the limit applies to the first
    // kMaxLights enabled lights with positive intensity, in the list's order.
    if (count == shaders::kMaxLights) break;
    if (!l->isActiveAndEnabled() || l->intensity <= 0.0f) continue;
    float* p = positions + count * 4;
    float* c = colors + count * 4;
    if (l->type == engine::LightType::Directional) {
      const engine::Vector3 f = l->transform().forward();
      // The fourth component tells the kinds apart: 0 means xyz is the direction the light points
      // in, 1 means it is a position.
      p[0] = f.x, p[1] = f.y, p[2] = f.z, p[3] = 0.0f;
    } else {
      directionalOnly = false;
      const engine::Vector3 pos = l->transform().position();
      p[0] = pos.x, p[1] = pos.y, p[2] = pos.z, p[3] = 1.0f;
    }
    c[0] = l->color.r * l->intensity, c[1] = l->color.g * l->intensity, c[2] = l->color.b * l->intensity;
    // The colour's fourth component carries the range, held at 0.01 or more so that a zero or
    // negative range never reaches the shaders.
    c[3] = std::max(l->range, 0.01f);
    ++count;
  }
  const engine::Color a = graphics.ambientLight;
  const float ambient[3] = {a.r, a.g, a.b};
  // Directional light and ambient alone light a flat face alike at each of its corners.
  perFace_ = flatFaces_ && lighting_ == kPerVertex && directionalOnly;
  // Without per-face lighting the list names the same mode twice, which merely repeats the same
  // values. Either way the textured program of the last mode ends up in use, and Render sets
  // program_ to match.
  for (int lighting : {lighting_, perFace_ ? kPerFace : lighting_})
    for (ShaderProgram& p : programs_[lighting]) {
      p.Use();
      gl::Uniform1i(p.Uniform("uTexture"), 0);
      gl::UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
      gl::Uniform3fv(p.Uniform("uAmbient"), 1, ambient);
      gl::Uniform1i(p.Uniform("uLightCount"), count);
      gl::Uniform4fv(p.Uniform("uLightPosition"), shaders::kMaxLights, positions);
      gl::Uniform4fv(p.Uniform("uLightColor"), shaders::kMaxLights, colors);
    }
}

namespace {

// These two have a single face and no thickness, so culling back faces would make them vanish from
// behind.
bool TwoSided(engine::PrimitiveType mesh) {
  return mesh == engine::PrimitiveType::Quad || mesh == engine::PrimitiveType::Plane;
}

// Made of flat faces, each with one normal at all its corners.
bool FlatFaced(int mesh) {
  return mesh == static_cast<int>(engine::PrimitiveType::Box) || mesh == kQuadMesh ||
         mesh == static_cast<int>(engine::PrimitiveType::Plane);
}

// The scale acts on the mesh first and the shift follows in the model's own space, so `center` is
// not multiplied by `size`: a unit box of size 2 centred at 1 spans 0 to 2.
glm::mat4 Place(const glm::mat4& model, engine::Vector3 center, engine::Vector3 size) {
  return glm::scale(glm::translate(model, glm::vec3(center.x, center.y, center.z)), glm::vec3(size.x, size.y, size.z));
}

// Applied to a vertex from right to left: scale, then turn, then shift. Scaling first keeps the
// size along the part's own axes. glm's quaternion constructor takes w first.
glm::mat4 Place(const glm::mat4& model, const engine::Mesh::SubMesh& sub) {
  const engine::Quaternion q = sub.rotation;
  const glm::mat4 turned =
      glm::translate(model, glm::vec3(sub.center.x, sub.center.y, sub.center.z)) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(turned, glm::vec3(sub.size.x, sub.size.y, sub.size.z));
}

}  // namespace

// A null material yields the default surface in light grey: lit, opaque, untiled and without a
// texture. Emission's alpha is set to 0 here because 1 would mark the surface as unlit.
SceneRenderer::Surface SceneRenderer::SurfaceOf(const engine::Material* material) {
  Surface s;
  s.color = material ? material->color : kNoMaterialColor;
  if (!material) return s;
  s.emission = {material->emissionColor.r, material->emissionColor.g, material->emissionColor.b, 0.0f};
  s.uv[0] = material->mainTextureScale.x, s.uv[1] = material->mainTextureScale.y;
  s.uv[2] = material->mainTextureOffset.x, s.uv[3] = material->mainTextureOffset.y;
  s.texture = material->mainTexture;
  s.transparent = material->blendMode == engine::BlendMode::Transparent;
  return s;
}

// Refills both lists for one camera. Add reads eye_, pixelScale_ and orthographic_, so Render must
// have set them for this camera beforehand.
void SceneRenderer::Collect(engine::GraphicsSystem& graphics, const engine::Camera& camera, const Frustum& frustum,
                            TextureCache& textures) {
  opaque_.clear();
  transparent_.clear();
  for (engine::Renderer* r : graphics.renderers()) {
    if (!Visible(*r, camera.cullingMask)) continue;
    glm::mat4 model = matrices_.WorldMatrix(r->transform());
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(r)) {
      const std::shared_ptr<engine::Material> material = r->material();
      Surface surface = SurfaceOf(material.get());
      // Sprites are unlit, two-sided and blended, as the usual engine's default sprite material.
      surface.transparent = true;
      surface.emission = {0, 0, 0, 1};
      // Replaces the colour from SurfaceOf, so that a sprite without a material keeps its own
      // colour instead of being tinted grey.
      surface.color = Multiply(sprite->color, material ? material->color : engine::Color::white());
      float w = 1.0f, h = 1.0f;
      glm::vec2 pivot(0.5f);
      float* uv = surface.uv;
      if (const engine::Sprite* s = sprite->sprite.get()) {
        surface.texture = s->texture;
        // World size is pixels over pixels per unit: 64 pixels at 32 per unit make 2 units.
        w = s->rect.width / s->pixelsPerUnit;
        h = s->rect.height / s->pixelsPerUnit;
        pivot = {s->pivot.x, s->pivot.y};
        // The rectangle becomes a scale and offset in texture space, replacing the material's
        // tiling: x 64 and width 32 in a texture 128 wide give scale 0.25 and offset 0.5. When the
        // texture's size is unknown, the rectangle's own size stands in for it.
        const float tw = s->texture && s->texture->width > 0 ? static_cast<float>(s->texture->width) : s->rect.width;
        const float th = s->texture && s->texture->height > 0 ? static_cast<float>(s->texture->height) : s->rect.height;
        if (tw > 0 && th > 0) {
          uv[0] = s->rect.width / tw, uv[1] = s->rect.height / th;
          uv[2] = s->rect.x / tw, uv[3] = s->rect.y / th;
        }
      }
      // Mirrors by starting at the far edge and running backwards: offset 0.5 with scale 0.25
      // becomes offset 0.75 with scale -0.25, still covering 0.5 to 0.75. The offset has to change
      // first, while the scale is still positive.
      if (sprite->flipX) uv[2] += uv[0], uv[0] = -uv[0];
      if (sprite->flipY) uv[3] += uv[1], uv[1] = -uv[1];
      // The quad is centred on its origin, so this shift brings the pivot onto the transform's
      // position. With pivot y 0 and height 2 the quad rises by 1. It precedes the scale, hence
      // the offsets are already multiplied by w and h.
      model = glm::translate(model, glm::vec3((0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0.0f));
      model = glm::scale(model, glm::vec3(w, h, 1.0f));
      Add(kQuadMesh, true, model, surface, r->sortingOrder, frustum, textures);
    } else if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(r)) {
      const engine::MeshFilter* filter = mesh->meshFilter();
      if (!filter) continue;
      model = Place(model, filter->center, filter->size);
      auto place = [&](Surface surface, engine::PrimitiveType primitive, const glm::mat4& placed) {
        // The mesh's placement first, then the material's tiling.
        float* uv = surface.uv;
        // Folds (u * filterScale + filterOffset) * materialScale + materialOffset into one scale
        // and offset. With material scale 2 and offset 0, filter scale 3 and offset 0.5, the
        // result is scale 6 and offset 1. The offset line needs the material's scale before the
        // next line multiplies it.
        uv[2] += filter->uvOffset.x * uv[0], uv[3] += filter->uvOffset.y * uv[1];
        uv[0] *= filter->uvScale.x, uv[1] *= filter->uvScale.y;
        Add(static_cast<int>(primitive), TwoSided(primitive), placed, surface, r->sortingOrder, frustum, textures);
      };
      if (const engine::Mesh* shared = filter->sharedMesh.get()) {
        // Sub-mesh i in material slot i; one past the slots shows as a surface without a material.
        for (std::size_t i = 0; i < shared->subMeshes.size(); ++i) {
          const engine::Mesh::SubMesh& sub = shared->subMeshes[i];
          const engine::Material* material = i < r->materials.size() ? r->materials[i].get() : nullptr;
          place(SurfaceOf(material), sub.primitive, Place(model, sub));
        }
      } else {
        place(SurfaceOf(r->material().get()), filter->mesh, model);
      }
    }
  }
}

void SceneRenderer::Add(int mesh, bool twoSided, const glm::mat4& model, const Surface& surface, int sortingOrder,
                        const Frustum& frustum, TextureCache& textures) {
  // Zero alpha hides only a blended surface; an opaque one ignores it and is still drawn.
  if (surface.color.a <= 0.0f && surface.transparent) return;
  Draw d;
  d.mesh = mesh;
  d.twoSided = twoSided;
  const glm::vec3 centre(model[3]);
  const float radius = BoundingRadius(model, meshes_[static_cast<std::size_t>(d.mesh)].radius);
  if (!frustum.SphereVisible(centre, radius)) {
    // Counted per primitive and per camera, so one renderer with several sub-meshes can add more
    // than one.
    ++stats_.culled;
    return;
  }
  d.distance = glm::length(centre - eye_);
  // Estimates the bounding sphere's radius in pixels. In a 720 pixel high view with a 60 degree
  // field of view, pixelScale_ is about 623, so a sphere of radius 0.5 covers about 31 pixels at
  // distance 10 and goes coarse, but about 62 at distance 5 and stays full. The lower limit on
  // distance avoids dividing by zero when the eye sits at the centre.
  if (const int coarse = CoarseMesh(d.mesh); coarse >= 0) {
    const float pixels = orthographic_ ? radius * pixelScale_ : radius * pixelScale_ / std::max(d.distance, 1e-3f);
    if (pixels < kCoarseBelowPixels) d.mesh = coarse;
  }
  // A large opaque surface is ordered by its nearest point: the centre of a floor says little
  // about what it hides or what hides it.
  if (!surface.transparent && FillsMuchOfView(radius, d.distance) &&
      std::fabs(glm::determinant(glm::mat3(model))) > 1e-12f) {
    // The determinant test keeps out models that flatten the mesh to no volume, such as a zero
    // scale on one axis; those keep their centre distance.
    d.large = true;
    d.distance = NearestBoxDistance(model, meshes_[static_cast<std::size_t>(d.mesh)].halfExtent, eye_);
  }
  // Looked up only after culling, so a surface outside the view never asks the cache for its
  // texture.
  d.texture = textures.Get(surface.texture);
  d.sortingOrder = sortingOrder;
  Copy(model, d.instance.model);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the model matrix itself would tilt them.
  Copy(glm::inverseTranspose(glm::mat3(model)), d.instance.normalMatrix);
  Copy(surface.color, d.instance.color);
  Copy(surface.emission, d.instance.emission);
  std::memcpy(d.instance.uvScaleOffset, surface.uv, sizeof surface.uv);
  if (surface.transparent) {
    transparent_.push_back(d);
  } else {
    opaque_.push_back(d);
  }
}

// Draws `count` consecutive instances that share the first one's mesh, texture and sidedness.
// DrawList must already have filled the instance buffer and set batchOffset_.
void SceneRenderer::Flush(const Draw& first, std::size_t count) {
  const GpuMesh& m = meshes_[static_cast<std::size_t>(first.mesh)];
  gl::BindVertexArray(m.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  auto at = [&](std::size_t fieldOffset) { return reinterpret_cast<void*>(batchOffset_ + fieldOffset); };
  // The draw call has no argument for a first instance, so the pointers themselves are moved to
  // the batch's start. An instance is 37 floats, or 148 bytes, so a batch starting at instance 3
  // begins at byte 444. A matrix takes one location per column, 16 bytes apart here and 12 for the
  // normal matrix.
  for (GLuint col = 0; col < 4; ++col)
    gl::VertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + col * 16));
  for (GLuint col = 0; col < 3; ++col)
    gl::VertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normalMatrix) + col * 12));
  gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  gl::VertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
  gl::VertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uvScaleOffset)));
  gl::BindTexture(GL_TEXTURE_2D, first.texture);
  const int lighting = perFace_ && FlatFaced(first.mesh) ? kPerFace : lighting_;
  // The plain white texture would not change the colour, so surfaces that use it take the program
  // without texturing.
  ShaderProgram* program = &programs_[lighting][first.texture != white_ ? 1 : 0];
  if (program != program_) {
    program_ = program;
    program_->Use();
  }
  if (first.twoSided)
    gl::Disable(GL_CULL_FACE);
  else
    gl::Enable(GL_CULL_FACE);
  gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
}

void SceneRenderer::DrawList(std::vector<Draw>& draws, bool transparent) {
  if (draws.empty()) return;
  if (transparent) {
    // Sorting order outranks distance, and distance then runs from far to near so that blending
    // layers correctly. The stable sort keeps full ties in the order collected, which stops them
    // from swapping between frames while the list is unchanged.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.distance > b.distance;
    });
  } else {
    auto key = [](const Draw& d) { return OpaqueKey{d.large, d.mesh, d.texture, d.twoSided, d.distance}; };
    std::sort(draws.begin(), draws.end(), [&](const Draw& a, const Draw& b) { return DrawsBefore(key(a), key(b)); });
  }
  // Instances are laid out in sorted order, so a draw's index is also its place in the buffer and
  // a batch is one contiguous stretch.
  staging_.clear();
  staging_.reserve(draws.size());
  for (const Draw& d : draws) staging_.push_back(d.instance);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = staging_.size() * sizeof(Instance);
  // Grows to at least double, so a slowly growing scene seldom raises it: from 1000 bytes, a need
  // for 1200 gives 2000, and one for 3000 gives 3000.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // Orphaning the old storage lets the driver keep drawing from it while we refill.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
  std::size_t start = 0;
  // Runs one step past the end to flush the last batch; the size check comes first so that
  // draws[i] is not read there. For meshes A, A, B it flushes two instances at i = 2 and one at i
  // = 3. Only neighbours are merged, which preserves the back to front order of transparent draws.
  for (std::size_t i = 1; i <= draws.size(); ++i) {
    const bool breaks = i == draws.size() || draws[i].mesh != draws[start].mesh ||
                        draws[i].texture != draws[start].texture || draws[i].twoSided != draws[start].twoSided;
    if (!breaks) continue;
    batchOffset_ = start * sizeof(Instance);
    Flush(draws[start], i - start);
    start = i;
  }
  stats_.instances += static_cast<int>(draws.size());
}

void SceneRenderer::Render(engine::GraphicsSystem& graphics, int targetWidth, int targetHeight, TextureCache& textures,
                           bool perPixelLighting) {
  stats_ = {};
  // Cleared once per frame rather than per camera: transforms may have moved since the last frame,
  // but all cameras of this one see the same scene.
  matrices_.Clear();
  // Stays false if the main camera is not drawn this frame. mainViewProjection_ then keeps its
  // earlier value, so callers should check hasMainCamera first.
  hasMain_ = false;
  std::vector<engine::Camera*> cameras;
  for (engine::Camera* c : graphics.cameras())
    if (c->isActiveAndEnabled() && !c->targetTexture) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });

  gl::Viewport(0, 0, targetWidth, targetHeight);
  // Clearing obeys both the scissor and the depth mask, so the scissor goes off and depth writes
  // go on before the whole target is cleared.
  gl::Disable(GL_SCISSOR_TEST);
  // The camera of lowest depth supplies the background for the whole target, even where its own
  // rectangle is smaller; the later cameras' background colours are not used.
  const engine::Color clear = cameras.empty() ? engine::Color{0.08f, 0.08f, 0.1f, 1} : cameras.front()->backgroundColor;
  gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty()) return;

  // Camera rectangles are in the engine's screen pixels, and these factors carry them to the
  // target: a screen 1280 wide drawn into 640 gives 0.5, so x 320 lands at 160.
  const float sx = static_cast<float>(targetWidth) / static_cast<float>(engine::Screen::width());
  const float sy = static_cast<float>(targetHeight) / static_cast<float>(engine::Screen::height());
  lighting_ = perPixelLighting ? kPerPixel : kPerVertex;
  white_ = textures.White();
  gl::ActiveTexture(GL_TEXTURE0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::FrontFace(GL_CCW);
  gl::CullFace(GL_BACK);
  const engine::Camera* mainCamera = engine::Camera::main();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const engine::Camera& cam = *cameras[i];
    const engine::Rect r = cam.pixelRect();
    const auto x = static_cast<GLint>(std::lround(r.x * sx)), y = static_cast<GLint>(std::lround(r.y * sy));
    const auto w = static_cast<GLsizei>(std::lround(r.width * sx)),
               h = static_cast<GLsizei>(std::lround(r.height * sy));
    if (w <= 0 || h <= 0) continue;
    gl::Viewport(x, y, w, h);
    // Later cameras draw over the earlier picture, so they clear depth alone, or nearer surfaces
    // from the previous camera would hide theirs. The scissor confines this to their rectangle,
    // since clearing ignores the viewport.
    if (i > 0) {
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(x, y, w, h);
      gl::Clear(GL_DEPTH_BUFFER_BIT);
      gl::Disable(GL_SCISSOR_TEST);
    }
    const engine::Vector3 eye = cam.transform().position();
    eye_ = {eye.x, eye.y, eye.z};
    const glm::mat4 viewProjection = Projection(cam) * ViewMatrix(cam.transform());
    // A sphere of radius r covers about r times this many pixels in height, divided by its
    // distance in a perspective view.
    orthographic_ = cam.orthographic;
    pixelScale_ = static_cast<float>(h) * 0.5f /
                  (cam.orthographic ? std::max(cam.orthographicSize, 1e-3f)
                                    : std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    if (&cam == mainCamera) {
      hasMain_ = true;
      mainViewProjection_ = viewProjection;
    }
    SetFrameUniforms(graphics, viewProjection);
    program_ = &programs_[perFace_ ? kPerFace : lighting_][1];  // the one SetFrameUniforms left in use
    Collect(graphics, cam, Frustum(viewProjection), textures);
    // Opaque surfaces go first and fill the depth buffer, which then hides the transparent ones
    // behind them.
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    DrawList(opaque_, false);
    if (!transparent_.empty()) {
      gl::Enable(GL_BLEND);
      // Alpha uses a source factor of one so that the target stays opaque: alpha 0.5 over 1 gives
      // 0.5 + 0.5 = 1, where the colour's factors would leave 0.75.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent surfaces still test depth but do not write it, so they cannot cut holes in one
      // another.
      gl::DepthMask(GL_FALSE);
      // Decals lie on walls and floors: pull them forward so that they win the depth test.
      gl::Enable(GL_POLYGON_OFFSET_FILL);
      gl::PolygonOffset(-1.0f, -4.0f);
      DrawList(transparent_, true);
      gl::Disable(GL_POLYGON_OFFSET_FILL);
      // Depth writes must be back on before the next camera, whose depth clear would otherwise do
      // nothing.
      gl::DepthMask(GL_TRUE);
      gl::Disable(GL_BLEND);
    }
    ++stats_.cameras;
  }
  // Culling, the viewport and the vertex array are reset for whatever draws next, while depth
  // testing is left enabled.
  gl::Disable(GL_CULL_FACE);
  gl::Viewport(0, 0, targetWidth, targetHeight);
  gl::BindVertexArray(0);
}

}  // namespace frontend
