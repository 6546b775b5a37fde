#include "engine/backend/desktop/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace engine::desktop {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec3 aHull;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform float uPush;
uniform int uOutline;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  if (uOutline == 1) world.xyz += normalize(uNormalMat * aHull) * uPush;
  vNormal = uNormalMat * aNormal;
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPattern;
uniform vec2 uPatternScale;
uniform vec4 uPatternColor;
uniform int uOutline;
out vec4 fragColor;

float Band(float d, float edge) {
  float w = max(fwidth(d), 1e-4);
  return 1.0 - smoothstep(edge - w, edge + w, d);
}

void main() {
  if (uOutline == 1) { fragColor = uColor; return; }
  vec4 base = uColor * vColor;
  vec2 uv = vUV * uPatternScale;
  float m = 0.0;
  if (uPattern == 1) {                     // stripes across v
    m = Band(abs(fract(uv.y * 4.0) - 0.5), 0.25);
  } else if (uPattern == 2) {              // dots
    m = Band(length(fract(uv * 6.0) - 0.5), 0.22);
  } else if (uPattern == 3) {              // checker
    vec2 c = abs(fract(uv * 2.0) - 0.5) - 0.25;
    float v = c.x * c.y;
    float w = max(fwidth(v), 1e-5);
    m = smoothstep(-w, w, v);
  } else if (uPattern == 4) {              // grid lines
    vec2 g = abs(fract(uv * 8.0) - 0.5);
    m = max(1.0 - Band(g.x, 0.44), 1.0 - Band(g.y, 0.44));
  }
  base.rgb = mix(base.rgb, uPatternColor.rgb, m * uPatternColor.a);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDir), 0.0);
  // Sky above, ground below: a little brighter from the top reads as depth.
  float hemi = 0.8 + 0.35 * n.y;
  vec3 lit = base.rgb * (uAmbient * hemi + uLightColor * diffuse) + uEmission;
  fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kBillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
  float d;
  if (vShape < 0.5) {
    vec2 q = abs(vCorner) - vec2(0.7);
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.3;
  } else {
    d = length(vCorner) - 1.0;
  }
  float w = max(fwidth(d), 1e-4);
  float a = 1.0 - smoothstep(-w, w, d);
  if (vShape > 1.5) a *= 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  a *= vColor.a;
  if (a < 0.004) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

unsigned Compile(GLenum kind, const char* src, std::string& error) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned Link(const char* vs, const char* fs, std::string& error) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  unsigned f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) return 0;
  unsigned p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  int ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return 0;
  }
  return p;
}

// The upper 3x3 of the inverse transpose: normals stay normal under uneven scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
  float a = m.m[0], b = m.m[4], c = m.m[8];
  float d = m.m[1], e = m.m[5], f = m.m[9];
  float g = m.m[2], h = m.m[6], i = m.m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Inverse = adjugate / det, so the inverse transpose is the cofactor matrix / det; A, B, C
  // are its first row, stored here column by column.
  out[0] = A * k; out[1] = D * k; out[2] = G * k;
  out[3] = B * k; out[4] = E * k; out[5] = H * k;
  out[6] = C * k; out[7] = F * k; out[8] = I * k;
}

}  // namespace

GlRenderer::~GlRenderer() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  if (billboardVao_) glDeleteVertexArrays(1, &billboardVao_);
  if (billboardVbo_) glDeleteBuffers(1, &billboardVbo_);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (billboardProgram_) glDeleteProgram(billboardProgram_);
}

bool GlRenderer::Init(std::string& error) {
  meshProgram_ = Link(kMeshVertex, kMeshFragment, error);
  if (!meshProgram_) return false;
  billboardProgram_ = Link(kBillboardVertex, kBillboardFragment, error);
  if (!billboardProgram_) return false;
  auto u = [&](const char* n) { return glGetUniformLocation(meshProgram_, n); };
  mu_ = {u("uModel"), u("uViewProj"), u("uNormalMat"), u("uColor"), u("uEmission"), u("uLightDir"), u("uLightColor"),
         u("uAmbient"), u("uPattern"), u("uPatternScale"), u("uPatternColor"), u("uPush"), u("uOutline")};
  bu_.viewProj = glGetUniformLocation(billboardProgram_, "uViewProj");

  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  const int stride = 10 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id()];
  g.lastUsed = frame_;
  if (g.vao && g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  const auto& v = mesh.vertices();
  std::vector<Vector3> normals;
  if (mesh.hasNormals()) {
    normals = mesh.normals();
  } else {
    Mesh copy = mesh;
    copy.RecalculateNormals();
    normals = copy.normals();
  }
  // Hull normals: the normals of every corner at the same place averaged, so a cube's
  // outline grows as one closed shell instead of six loose faces.
  std::vector<Vector3> hull(v.size());
  {
    std::map<std::tuple<int, int, int>, Vector3> sum;
    auto key = [](const Vector3& p) {
      return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
                             static_cast<int>(std::lround(p.z * 1e4f)));
    };
    for (std::size_t i = 0; i < v.size(); ++i) sum[key(v[i])] += normals[i];
    for (std::size_t i = 0; i < v.size(); ++i) {
      Vector3 n = sum[key(v[i])].normalized();
      hull[i] = n.sqrMagnitude() > 0 ? n : normals[i];
    }
  }
  std::vector<float> data;
  data.reserve(v.size() * 15);
  const bool colors = mesh.hasColors(), uvs = mesh.hasUV();
  for (std::size_t i = 0; i < v.size(); ++i) {
    Color c = colors ? mesh.colors()[i] : Color(1, 1, 1, 1);
    Vector2 uv = uvs ? mesh.uv()[i] : Vector2(v[i].x + v[i].z, v[i].y);
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normals[i].x, normals[i].y, normals[i].z, c.r, c.g, c.b, c.a, uv.x,
                             uv.y, hull[i].x, hull[i].y, hull[i].z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const int stride = 15 * sizeof(float);
  const int sizes[5] = {3, 3, 4, 2, 3};
  int offset = 0;
  for (int a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    offset += sizes[a];
  }
  const auto& t = mesh.triangles();
  std::vector<unsigned> idx(t.begin(), t.end());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(idx.size());
  g.version = mesh.version();
  return g;
}

void GlRenderer::Evict() {
  // Meshes unseen for a few seconds go (a rebuilt run-time mesh is a new upload anyway).
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 300) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::Clear(int w, int h, const Color& c) {
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.r, c.g, c.b, 1);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Draw(const RenderList& list, int fbw, int fbh) {
  ++frame_;
  light_ = &list.light;
  const float sx = list.screenWidth > 0 ? static_cast<float>(fbw) / list.screenWidth : 1.0f;
  const float sy = list.screenHeight > 0 ? static_cast<float>(fbh) / list.screenHeight : 1.0f;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // clockwise seen from the front, as the meshes are built
  for (const CameraDraw& cam : list.cameras) {
    int x = static_cast<int>(std::lround(cam.pixelRect.x * sx)), y = static_cast<int>(std::lround(cam.pixelRect.y * sy));
    int w = static_cast<int>(std::lround(cam.pixelRect.width * sx)), h = static_cast<int>(std::lround(cam.pixelRect.height * sy));
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    DrawMeshes(cam.opaque, cam);
    DrawOutlines(cam);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glCullFace(GL_BACK);
    DrawMeshes(cam.transparent, cam);
    glDisable(GL_CULL_FACE);
    DrawBillboards(cam);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glViewport(0, 0, fbw, fbh);
  if (frame_ % 120 == 0) Evict();
}

void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, const CameraDraw& cam) {
  if (draws.empty()) return;
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, cam.viewProjection.m);
  Vector3 ld = light_->direction;
  glUniform3f(mu_.lightDir, ld.x, ld.y, ld.z);
  glUniform3f(mu_.lightColor, light_->color.r * light_->intensity, light_->color.g * light_->intensity,
              light_->color.b * light_->intensity);
  glUniform3f(mu_.ambient, light_->ambient.r, light_->ambient.g, light_->ambient.b);
  glUniform1i(mu_.outline, 0);
  glUniform1f(mu_.push, 0);
  float nm[9];
  for (const MeshDraw& d : draws) {
    GpuMesh& g = Upload(*d.mesh);
    if (g.indexCount == 0) continue;
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, d.model.m);
    NormalMatrix(d.model, nm);
    glUniformMatrix3fv(mu_.normalMat, 1, GL_FALSE, nm);
    glUniform4f(mu_.color, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform3f(mu_.emission, d.emission.r, d.emission.g, d.emission.b);
    glUniform1i(mu_.pattern, static_cast<int>(d.pattern));
    glUniform2f(mu_.patternScale, d.patternScale.x, d.patternScale.y);
    glUniform4f(mu_.patternColor, d.patternColor.r, d.patternColor.g, d.patternColor.b, d.pattern == TexturePattern::None ? 0.0f : 1.0f);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawOutlines(const CameraDraw& cam) {
  if (cam.outlines.empty()) return;
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, cam.viewProjection.m);
  glUniform1i(mu_.outline, 1);
  glCullFace(GL_FRONT);
  float nm[9];
  for (const OutlineDraw& o : cam.outlines) {
    GpuMesh& g = Upload(*o.mesh);
    if (g.indexCount == 0) continue;
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, o.model.m);
    NormalMatrix(o.model, nm);
    glUniformMatrix3fv(mu_.normalMat, 1, GL_FALSE, nm);
    glUniform1f(mu_.push, o.width);
    glUniform4f(mu_.color, o.color.r, o.color.g, o.color.b, 1);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glUniform1i(mu_.outline, 0);
  glCullFace(GL_BACK);
}

void GlRenderer::DrawBillboards(const CameraDraw& cam) {
  if (cam.billboards.empty()) return;
  scratch_.clear();
  scratch_.reserve(cam.billboards.size() * 60);
  for (const BillboardDraw& b : cam.billboards) {
    float shape = b.round ? (b.soft ? 2.0f : 1.0f) : 0.0f;
    const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& c : corners) {
      Vector3 p = b.position + b.right * c[0] + b.up * c[1];
      scratch_.insert(scratch_.end(), {p.x, p.y, p.z, c[0], c[1], b.color.r, b.color.g, b.color.b, b.color.a, shape});
    }
  }
  glUseProgram(billboardProgram_);
  glUniformMatrix4fv(bu_.viewProj, 1, GL_FALSE, cam.viewProjection.m);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / 10));
  glBindVertexArray(0);
}

}  // namespace engine::desktop
