/*
 * Draws one frame's RenderList with OpenGL, as batches of instanced meshes, outlines and
 * billboards. Init must succeed before the first Draw, and a GL context must be current for both
 * and for the destructor. For each camera, Draw sends lists to DrawMeshes and DrawOutlines, which
 * group draws by mesh and shader variant, fetch GPU copies through Upload, fill the shared
 * instances_ and batches_, and leave the GL calls to DrawBatches. Those two vectors are refilled
 * by each pass, so one pass must be drawn before the next begins. The picture goes to a
 * multisampled target if there is one, and is copied to the window last.
 */
#include "engine/backend/desktop/GlRenderer.h"

// Must stand before the GL headers: with it glext.h declares the newer entry points as ordinary
// functions, which are linked directly instead of being looked up at run time.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <tuple>

namespace engine::desktop {

namespace {

// Meshes are drawn instanced: every draw of one mesh and pattern goes in one call, the
// per-draw values coming from a stream of instance attributes (locations 5 to 15). The
// shaders are made per pattern (and once for outlines) so that no pixel pays for the
// branches of patterns it does not show: software rasterisers run every branch.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec3 aHull;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
layout(location = 12) in vec4 iColor;
layout(location = 13) in vec4 iEmission;      // w: outline width
layout(location = 14) in vec4 iPatternColor;
layout(location = 15) in vec2 iPatternScale;
uniform mat4 uViewProj;
out vec3 vNormal;
// A mesh without colours of its own is one colour an instance: flat, so the rasteriser
// has nothing to interpolate.
#if VERTEX_COLORS
out vec4 vColor;
#else
flat out vec4 vColor;
#endif
out vec2 vUV;
flat out vec3 vEmission;
flat out vec4 vPatternColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  mat3 normalMat = mat3(iNormal0, iNormal1, iNormal2);
  vec4 world = model * vec4(aPos, 1.0);
#if OUTLINE
  world.xyz += normalize(normalMat * aHull) * iEmission.w;
  vColor = iColor;
#elif VERTEX_COLORS
  vColor = iColor * aColor;
#else
  vColor = iColor;
#endif
  vNormal = normalMat * aNormal;
  vUV = aUV * iPatternScale;
  vEmission = iEmission.xyz;
  vPatternColor = iPatternColor;
  gl_Position = uViewProj * world;
}
)";

// Like the vertex half, this has no version line, because Program puts one in front together with
// the OUTLINE, PATTERN and VERTEX_COLORS switches. Band gives 1 below the edge and 0 above it,
// with a ramp as wide as the change of d across a pixel, so pattern edges stay smooth at any
// distance. For stripes, v = 0.125 gives abs(0.5 - 0.5) = 0, inside the 0.25 edge and coloured; v
// = 0.05 gives 0.3, outside it.
const char* kMeshFragment = R"(
in vec3 vNormal;
#if VERTEX_COLORS
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
in vec2 vUV;
flat in vec3 vEmission;
flat in vec4 vPatternColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

float Band(float d, float edge) {
  float w = max(fwidth(d), 1e-4);
  return 1.0 - smoothstep(edge - w, edge + w, d);
}

void main() {
#if OUTLINE
  fragColor = vec4(vColor.rgb, 1.0);
#else
  vec4 base = vColor;
  vec2 uv = vUV;
#if PATTERN == 1
  float m = Band(abs(fract(uv.y * 4.0) - 0.5), 0.25);          // stripes across v
#elif PATTERN == 2
  float m = Band(length(fract(uv * 6.0) - 0.5), 0.22);         // dots
#elif PATTERN == 3
  vec2 c = abs(fract(uv * 2.0) - 0.5) - 0.25;                  // checker
  float v = c.x * c.y;
  float w = max(fwidth(v), 1e-5);
  float m = smoothstep(-w, w, v);
#elif PATTERN == 4
  vec2 g = abs(fract(uv * 8.0) - 0.5);                         // grid lines
  float m = max(1.0 - Band(g.x, 0.44), 1.0 - Band(g.y, 0.44));
#endif
#if PATTERN != 0
  base.rgb = mix(base.rgb, vPatternColor.rgb, m * vPatternColor.a);
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -uLightDir), 0.0);
  // Sky above, ground below: a little brighter from the top reads as depth.
  float hemi = 0.8 + 0.35 * n.y;
  vec3 lit = base.rgb * (uAmbient * hemi + uLightColor * diffuse) + vEmission;
  fragColor = vec4(min(lit, vec3(1.0)), base.a);
#endif
}
)";

// Positions arrive already in world space, since DrawBillboards works out the corners on the CPU;
// there is no model matrix here.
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

// The shape number picks the outline: 0 a rounded square, 1 a disc, 2 a disc that also fades
// towards its rim. The tests sit halfway between those values. The square is a box of half size
// 0.7 grown by a radius of 0.3, so the corner (1, 1) has q = (0.3, 0.3) and d = 0.42 - 0.3 = 0.12,
// which is outside and cut away. Nearly invisible pixels are discarded before blending.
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

// Returns 0, which GL never uses as a shader name, on failure, with the compiler's log in error; a
// log longer than the buffer is cut short. On success the caller owns the shader.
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
  // A shader still attached is only marked for deletion, so the program keeps what it needs and
  // the shaders go when it does.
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
  // The matrix is stored column by column, so elements 0, 4 and 8 make up the first row. Scaling x
  // by 2 gives A = 1, E = 2, I = 2 and det = 2, so the result has 0.5, 1, 1 on its diagonal:
  // normals shrink along the stretched axis.
  float a = m.m[0], b = m.m[4], c = m.m[8];
  float d = m.m[1], e = m.m[5], f = m.m[9];
  float g = m.m[2], h = m.m[6], i = m.m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  // A matrix flattened to almost no volume has no usable inverse; it yields all zeros instead of a
  // division by zero. An even scale of about 0.0001 already falls under this limit.
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Inverse = adjugate / det, so the inverse transpose is the cofactor matrix / det; A, B, C
  // are its first row, stored here column by column.
  out[0] = A * k; out[1] = D * k; out[2] = G * k;
  out[3] = B * k; out[4] = E * k; out[5] = H * k;
  out[6] = C * k; out[7] = F * k; out[8] = I * k;
}

}  // namespace

// Instance attributes, in floats: model matrix 16, normal matrix 9, colour 4, emission and
// outline width 4, pattern colour 4, pattern scale 2.
constexpr int kInstanceFloats = 39;
const Color kBackground(0.11f, 0.12f, 0.16f, 1);

GlRenderer::~GlRenderer() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  if (billboardVao_) glDeleteVertexArrays(1, &billboardVao_);
  if (billboardVbo_) glDeleteBuffers(1, &billboardVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  FreeTarget();
  for (MeshProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (billboardProgram_) glDeleteProgram(billboardProgram_);
}

// Builds the variant on first use and hands out the same entry afterwards, or null if it could not
// be built. The variant number is also the index into programs_, so it must stay within that
// array.
GlRenderer::MeshProgram* GlRenderer::Program(int variant) {
  MeshProgram& p = programs_[variant];
  if (p.id || p.failed) return p.id ? &p : nullptr;
  const bool outline = variant == kOutlineVariant;
  // GLSL wants the version line before anything else, which is why it is made here and not in the
  // shared sources. Outlines force the pattern and vertex colours off, whatever bits their variant
  // number happens to contain.
  std::string defines = "#version 330 core\n#define OUTLINE " + std::string(outline ? "1" : "0") + "\n#define PATTERN " +
                        std::to_string(outline ? 0 : variant & kPatternBits) + "\n#define VERTEX_COLORS " +
                        std::string(!outline && (variant & kVertexColors) ? "1" : "0") + "\n";
  std::string vs = defines + kMeshVertex, fs = defines + kMeshFragment, error;
  p.id = Link(vs.c_str(), fs.c_str(), error);
  if (!p.id) {
    // Remembering the failure keeps a broken variant from being compiled again on every batch of
    // every frame.
    p.failed = true;
    error_ = error;
    return nullptr;
  }
  // A uniform the variant does not use, such as the light in the outline shader, gets location -1,
  // and GL ignores values set there. UseProgram can therefore set all four without asking which
  // variant it has.
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.lightDir = glGetUniformLocation(p.id, "uLightDir");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  return &p;
}

bool GlRenderer::Init(std::string& error) {
  // The plain variant is built now so that a context that cannot run it says so at once;
  // the others are built on first use.
  if (!Program(0)) {
    error = error_;
    return false;
  }
  billboardProgram_ = Link(kBillboardVertex, kBillboardFragment, error);
  if (!billboardProgram_) return false;
  bu_.viewProj = glGetUniformLocation(billboardProgram_, "uViewProj");

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  // Ten floats a vertex: position 3, corner 2, colour 4, shape 1. DrawBillboards must write them
  // in this order. The vertex array remembers the buffer and layout, so they are described only
  // once.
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

// Returns the GPU copy of a mesh, remaking it when the mesh's version has changed. The draw passes
// keep the address of the returned entry in a Batch until DrawBatches has run, so entries must not
// move or be erased in between.
GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh, bool hullNormals) {
  GpuMesh& g = meshes_[mesh.id()];
  g.lastUsed = frame_;
  // A copy with hull normals serves both kinds of draw, but one made without them must be redone
  // when an outline first asks for it.
  if (g.vao && g.version == mesh.version() && (g.hull || !hullNormals)) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  const auto& v = mesh.vertices();
  std::vector<Vector3> normals;
  // The mesh is const here, so missing normals are calculated on a copy and the caller's mesh
  // stays as it was.
  if (mesh.hasNormals()) {
    normals = mesh.normals();
  } else {
    Mesh copy = mesh;
    copy.RecalculateNormals();
    normals = copy.normals();
  }
  // Hull normals: the normals of every corner at the same place averaged, so a cube's
  // outline grows as one closed shell instead of six loose faces. Only outlines read them,
  // so a mesh remade every frame and never outlined does not pay for them.
  std::vector<Vector3> hull(v.size());
  if (hullNormals) {
    std::map<std::tuple<int, int, int>, Vector3> sum;
    // Positions are rounded to steps of 0.0001 so that corners differing only by float error share
    // a key: 0.12341 and 0.12344 both become 1234. At a cube's corner the normals (1,0,0), (0,1,0)
    // and (0,0,1) add up to (1,1,1), which points out diagonally.
    auto key = [](const Vector3& p) {
      return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
                             static_cast<int>(std::lround(p.z * 1e4f)));
    };
    for (std::size_t i = 0; i < v.size(); ++i) sum[key(v[i])] += normals[i];
    for (std::size_t i = 0; i < v.size(); ++i) {
      Vector3 n = sum[key(v[i])].normalized();
      // Normals facing opposite ways, as on a two-sided sheet, can cancel out; such a vertex keeps
      // its own normal so the outline still has a direction.
      hull[i] = n.sqrMagnitude() > 0 ? n : normals[i];
    }
  }
  std::vector<float> data;
  data.reserve(v.size() * 15);
  const bool colors = mesh.hasColors(), uvs = mesh.hasUV();
  for (std::size_t i = 0; i < v.size(); ++i) {
    Color c = colors ? mesh.colors()[i] : Color(1, 1, 1, 1);
    // Without texture coordinates the position stands in, so patterns still show. Adding x and z
    // makes u change along walls facing either way: (1, 2, 3) becomes (4, 2).
    Vector2 uv = uvs ? mesh.uv()[i] : Vector2(v[i].x + v[i].z, v[i].y);
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normals[i].x, normals[i].y, normals[i].z, c.r, c.g, c.b, c.a, uv.x,
                             uv.y, hull[i].x, hull[i].y, hull[i].z});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const int stride = 15 * sizeof(float);
  // Matches locations 0 to 4 of the mesh shader and the order in which data was filled; the sizes
  // add up to the 15 floats of the stride.
  const int sizes[5] = {3, 3, 4, 2, 3};
  int offset = 0;
  for (int a = 0; a < 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    offset += sizes[a];
  }
  // Divisor 1 makes these advance once per instance instead of once per vertex. Their pointers are
  // left to DrawBatches, because the starting place differs from batch to batch.
  for (int a = 5; a < 16; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  const auto& t = mesh.triangles();
  std::vector<unsigned> idx(t.begin(), t.end());
  // The index buffer binding is stored in the vertex array, so this has to happen while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(idx.size());
  g.version = mesh.version();
  g.hull = hullNormals;
  return g;
}

// Ages are counted in drawn frames. As Draw calls this every 120 frames, a mesh goes between 301
// and 420 frames after its last use; if it is drawn again later, Upload makes a new copy.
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

// Zeroing the names and sizes makes a second call harmless and tells BindTarget to build a new
// target.
void GlRenderer::FreeTarget() {
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  msFbo_ = msColor_ = msDepth_ = 0;
  msWidth_ = msHeight_ = 0;
}

// Directs drawing into an offscreen target with 4 samples a pixel, remade whenever the framebuffer
// size changes. If the driver refuses it, multisample_ stays off from then on and drawing goes
// straight to the window.
void GlRenderer::BindTarget(int w, int h) {
  if (!multisample_) return;
  if (msFbo_ && (w != msWidth_ || h != msHeight_)) FreeTarget();
  if (!msFbo_) {
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {  // smooth edges are not worth failing over
      FreeTarget();
      multisample_ = false;
      return;
    }
    msWidth_ = w;
    msHeight_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glEnable(GL_MULTISAMPLE);
  Clear(w, h, kBackground);  // what the cameras leave uncovered
}

void GlRenderer::ResolveTarget(int w, int h) {
  if (!multisample_ || !msFbo_) return;
  // The scissor box would also clip the copy. Source and destination rectangles are the same size
  // because GL does not allow scaling while resolving samples.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The scissor test and depth mask are reset first because glClear obeys both: a leftover camera
// rectangle would limit the clear, and a closed depth mask would leave old depths in place.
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
  // Camera rectangles are in screen units, which may differ from framebuffer pixels. A screen 540
  // wide on a framebuffer of 1080 gives 2, so a camera at x = 270 starts at pixel 540.
  const float sx = list.screenWidth > 0 ? static_cast<float>(fbw) / list.screenWidth : 1.0f;
  const float sy = list.screenHeight > 0 ? static_cast<float>(fbh) / list.screenHeight : 1.0f;
  BindTarget(fbw, fbh);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // clockwise seen from the front, as the meshes are built
  for (const CameraDraw& cam : list.cameras) {
    int x = static_cast<int>(std::lround(cam.pixelRect.x * sx)), y = static_cast<int>(std::lround(cam.pixelRect.y * sy));
    int w = static_cast<int>(std::lround(cam.pixelRect.width * sx)), h = static_cast<int>(std::lround(cam.pixelRect.height * sy));
    // A camera squeezed to nothing is skipped; GL rejects negative viewport sizes.
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // With other clear flags nothing is cleared, and the camera draws over what earlier ones left,
    // still tested against their depths.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Solid things come first and fill the depth buffer, so the blended ones after them are hidden
    // where they lie behind.
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    DrawMeshes(cam.opaque, cam, false);
    DrawOutlines(cam);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a half-transparent surface
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, otherwise a near one drawn
    // early would hide those behind it.
    glDepthMask(GL_FALSE);
    glCullFace(GL_BACK);
    DrawMeshes(cam.transparent, cam, true);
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
  ResolveTarget(fbw, fbh);
  if (frame_ % 120 == 0) Evict();
}

// Uniform values belong to a program, so the camera and light are set again at each switch. light_
// points into the list given to Draw and is only meaningful during that call.
void GlRenderer::UseProgram(MeshProgram& p, const CameraDraw& cam) {
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, cam.viewProjection.m);
  Vector3 ld = light_->direction;
  glUniform3f(p.lightDir, ld.x, ld.y, ld.z);
  glUniform3f(p.lightColor, light_->color.r * light_->intensity, light_->color.g * light_->intensity,
              light_->color.b * light_->intensity);
  glUniform3f(p.ambient, light_->ambient.r, light_->ambient.g, light_->ambient.b);
}

// Appends one instance of 16 + 9 + 14 = 39 floats, which must equal kInstanceFloats and follow the
// order of locations 5 to 15. The outline width travels as the fourth emission value.
void GlRenderer::PushInstance(const Matrix4x4& model, const Color& color, const Color& emission, float width,
                              const Color& patternColor, const Vector2& patternScale) {
  float nm[9];
  NormalMatrix(model, nm);
  const float c[] = {color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b, width,
                     patternColor.r, patternColor.g, patternColor.b, patternColor.a, patternScale.x, patternScale.y};
  instances_.insert(instances_.end(), model.m, model.m + 16);
  instances_.insert(instances_.end(), nm, nm + 9);
  instances_.insert(instances_.end(), std::begin(c), std::end(c));
}

void GlRenderer::DrawBatches(const CameraDraw& cam) {
  if (batches_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // All batches of the pass go up in one buffer, and each batch then reads its own stretch of it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(),
               GL_STREAM_DRAW);
  const int stride = kInstanceFloats * sizeof(float);
  const int sizes[11] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 4, 2};
  int current = -1;
  for (const Batch& b : batches_) {
    if (b.variant != current) {
      MeshProgram* p = Program(b.variant);
      // A variant that failed to build loses only its own batches; the others are still drawn.
      if (!p) continue;
      UseProgram(*p, cam);
      current = b.variant;
    }
    glBindVertexArray(b.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Instance attributes are pointed at the batch's first instance, since choosing a base
    // instance in the draw call needs a newer GL than 3.3. With first = 3 the offset is 3 * 156 =
    // 468 bytes.
    std::size_t offset = static_cast<std::size_t>(b.first) * stride;
    for (int a = 0; a < 11; ++a) {
      glVertexAttribPointer(5 + a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      offset += static_cast<std::size_t>(sizes[a]) * sizeof(float);
    }
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const std::vector<MeshDraw>& draws, const CameraDraw& cam, bool keepOrder) {
  if (draws.empty()) return;
  instances_.clear();
  batches_.clear();
  // Opaque surfaces: every draw of a mesh and pattern joins the first batch of its kind
  // (nearest first still holds within a batch); draws of a higher sorting order never
  // join a batch opened before them. Blended surfaces keep their order: only neighbours
  // of the same kind share a call.
  order_.clear();
  groupOf_.clear();
  for (std::size_t i = 0; i < draws.size(); ++i) {
    // Only neighbours are compared, so draws must arrive sorted by sorting order. With orders 0,
    // 0, 1 on one mesh, the first two share a batch and the third opens another.
    if (i > 0 && draws[i].sortingOrder != draws[i - 1].sortingOrder) groupOf_.clear();
    const MeshDraw& d = draws[i];
    int variant = static_cast<int>(d.pattern) | (d.mesh->hasColors() ? kVertexColors : 0);
    // An index equal to the size of order_ means that no group fits and a new one is to be opened.
    std::size_t at = order_.size();
    if (!keepOrder) {
      // Multiplying the id by the number of variants leaves room for the variant, so two different
      // pairs cannot share a key while variant stays below kVariantCount. An existing entry is
      // left alone and returns its group's index.
      auto [it, added] = groupOf_.try_emplace(d.mesh->id() * kVariantCount + static_cast<std::uint64_t>(variant), order_.size());
      at = it->second;
    } else if (!order_.empty() && order_.back().mesh == d.mesh && order_.back().variant == variant) {
      at = order_.size() - 1;
    }
    if (at == order_.size()) order_.push_back({d.mesh, variant, {}});
    order_[at].draws.push_back(static_cast<int>(i));
  }
  for (Group& g : order_) {
    GpuMesh& gpu = Upload(*g.mesh, false);
    if (gpu.indexCount == 0) continue;
    // The first instance is counted from what is already stored: 78 floats make it number 2. Empty
    // meshes were skipped before adding any, so the count stays in step.
    Batch b{&gpu, g.variant, static_cast<int>(instances_.size() / kInstanceFloats), 0};
    for (int i : g.draws) {
      const MeshDraw& d = draws[i];
      Color pc = d.patternColor;
      // The shader uses this alpha as the pattern's strength, so the alpha that came with the
      // pattern colour is replaced.
      pc.a = d.pattern == TexturePattern::None ? 0.0f : 1.0f;
      PushInstance(d.model, d.color, d.emission, 0, pc, d.patternScale);
      ++b.count;
    }
    batches_.push_back(b);
  }
  DrawBatches(cam);
}

void GlRenderer::DrawOutlines(const CameraDraw& cam) {
  if (cam.outlines.empty()) return;
  instances_.clear();
  batches_.clear();
  order_.clear();
  groupOf_.clear();
  for (std::size_t i = 0; i < cam.outlines.size(); ++i) {
    const OutlineDraw& o = cam.outlines[i];
    // Outlines share one variant, so the mesh id alone is enough as a key.
    auto [it, added] = groupOf_.try_emplace(o.mesh->id(), order_.size());
    std::size_t at = it->second;
    if (at == order_.size()) order_.push_back({o.mesh, kOutlineVariant, {}});
    order_[at].draws.push_back(static_cast<int>(i));
  }
  for (Group& g : order_) {
    GpuMesh& gpu = Upload(*g.mesh, true);
    if (gpu.indexCount == 0) continue;
    Batch b{&gpu, kOutlineVariant, static_cast<int>(instances_.size() / kInstanceFloats), 0};
    for (int i : g.draws) {
      const OutlineDraw& o = cam.outlines[i];
      // The width is added after the model transform, so it is in world units and does not grow
      // with the object's scale.
      PushInstance(o.model, Color(o.color.r, o.color.g, o.color.b, 1), Color(0, 0, 0, 1), o.width, Color(0, 0, 0, 0),
                   Vector2(1, 1));
      ++b.count;
    }
    batches_.push_back(b);
  }
  // Only the far side of the swollen shell is drawn. The mesh already in the depth buffer covers
  // its middle, which leaves a rim around the silhouette. Back-face culling is restored for the
  // passes that follow.
  glCullFace(GL_FRONT);
  DrawBatches(cam);
  glCullFace(GL_BACK);
}

void GlRenderer::DrawBillboards(const CameraDraw& cam) {
  if (cam.billboards.empty()) return;
  scratch_.clear();
  // Six vertices of ten floats each.
  scratch_.reserve(cam.billboards.size() * 60);
  for (const BillboardDraw& b : cam.billboards) {
    // Softness counts only for round billboards; a square one ignores it.
    float shape = b.round ? (b.soft ? 2.0f : 1.0f) : 0.0f;
    const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const auto& c : corners) {
      // Corners run from -1 to 1, so right and up are half the width and half the height.
      // Billboards are written in list order, and that order decides how they blend over each
      // other.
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
