/*
 * Turns a FrameList into OpenGL calls. One State holds the loaded entry points, the programs, the
 * GPU copies of meshes and textures keyed by id, and the buffers reused from frame to frame. Draw
 * frees released copies, uploads the UI vertices and mesh instances, then takes each camera in
 * turn (clear, opaque, transparent, particles, canvases) and the overlay canvases last. Apart from
 * one program built in Create, programs, meshes and textures reach the GPU when a draw first needs
 * them. A running index ties each mesh draw to its uploaded Instance, so UploadInstances and Draw
 * must visit the lists in the same order.
 */
#include "platform/render/GlRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBatching.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

// Must stand before the include: with prototypes off the header gives the constants and the PFN
// types but declares no functions, so nothing here links against a GL library and calls go through
// the pointers in Gl.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// One list, expanded once into the members of Gl and once into the code that loads them, so a new
// entry point needs a single line here and cannot be declared without being looked up. The name
// must be spelled as the driver exports it, because the lookup uses it as a string.
#define LOVE_GL_FUNCTIONS(X)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                     \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, glCopyTexSubImage2D)             \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLCULLFACEPROC, glCullFace)                               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)       \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)     \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, glFinish)                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)   \
    X(PFNGLFRONTFACEPROC, glFrontFace)                             \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)             \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLSCISSORPROC, glScissor)                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                           \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, glViewport)

// The entry points of the current context, looked up once (ES and desktop GL expose them alike).
struct Gl {
// Each pair becomes a pointer member, for example PFNGLCLEARPROC glClear = nullptr, so a call
// reads as gl.glClear(...).
#define LOVE_GL_MEMBER(type, name) type name = nullptr;
    LOVE_GL_FUNCTIONS(LOVE_GL_MEMBER)
#undef LOVE_GL_MEMBER

    bool Load(std::string& outMissing) {
// #name turns the token into the string to look up. A null result does not end the loading: the
// names are gathered, as in "glFinish, glScissor", so that one message lists them all.
#define LOVE_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(Window::ProcAddress(#name)); \
    if (!name) outMissing += std::string(outMissing.empty() ? "" : ", ") + #name;
        LOVE_GL_FUNCTIONS(LOVE_GL_LOAD)
#undef LOVE_GL_LOAD
        return outMissing.empty();
    }
};

// These numbers are the locations Compile binds before linking, so the programs share one layout
// and a vertex array does not depend on which of them was built first. kShapeDelta0 is 4, the
// first of the slots that shapes and instances share.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kShapeDelta0 };
// Blend shape s moves positions by attribute kShapeDelta0 + s and normals by kShapeDelta0 + MaxShapes + s.
constexpr GLuint kShapeNormal0 = kShapeDelta0 + MeshDraw::MaxShapes;
// Meshes without shapes take their instances' pose, normal matrix and colour in the same slots (a phone
// may offer no more than 16): three rows of the model matrix, three of the normal matrix, the colour.
constexpr GLuint kInstanceWorld0 = kShapeDelta0;
// The model rows take slots 4 to 6, the normal rows 7 to 9 and the tint 10, while shapes take 4 to
// 11. The two uses overlap, so a mesh has either shapes or instance attributes in them.
constexpr GLuint kInstanceNormal0 = kInstanceWorld0 + 3;
constexpr GLuint kInstanceTint = kInstanceNormal0 + 3;

// The uniforms the engine sets itself, looked up once per program.
enum UniformSlot {
    kMvp,
    kViewProjection,
    kViewDepthRow,
    kWorldRows,
    kNormalRows,
    kTint,
    kLightDirection,
    kLightColor,
    kAmbient,
    kLit,
    kCutRange,
    kFogColor,
    kFogRange,
    kTextureUnit,
    kShapeWeights,
    kUniformSlotCount
};
// Must match UniformSlot entry by entry: Compile stores the location of name i in Slots[i]. A new
// uniform goes at the same place in both lists, before kUniformSlotCount.
const char* const kUniformNames[kUniformSlotCount] = {
    "uMvp",      "uViewProjection", "uViewDepthRow", "uWorld",   "uNormalRows", "uTint",         "uLightDirection",
    "uLightColor", "uAmbient",      "uLit",          "uCutRange", "uFogColor",  "uFogRange",     "uTexture",
    "uShapeWeights"};

// Lit meshes: per-vertex light (one directional light and ambient), per-pixel linear fog by view depth.
// Each instance brings its model matrix (rows), normal matrix (rows) and colour; a mesh with blend shapes
// is drawn alone and gets them as uniforms, its attribute slots holding the shapes.
const char* kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
#ifdef SHAPED
in vec3 aShape0;
in vec3 aShape1;
in vec3 aShape2;
in vec3 aShape3;
in vec3 aShapeNormal0;
in vec3 aShapeNormal1;
in vec3 aShapeNormal2;
in vec3 aShapeNormal3;
uniform vec4 uShapeWeights;
uniform vec4 uWorld[3];
uniform vec3 uNormalRows[3];
uniform vec4 uTint;
#define WORLD0 uWorld[0]
#define WORLD1 uWorld[1]
#define WORLD2 uWorld[2]
#define NORMAL0 uNormalRows[0]
#define NORMAL1 uNormalRows[1]
#define NORMAL2 uNormalRows[2]
#define TINT uTint
#else
in vec4 aWorld0;
in vec4 aWorld1;
in vec4 aWorld2;
in vec3 aNormalRow0;
in vec3 aNormalRow1;
in vec3 aNormalRow2;
in vec4 aTint;
#define WORLD0 aWorld0
#define WORLD1 aWorld1
#define WORLD2 aWorld2
#define NORMAL0 aNormalRow0
#define NORMAL1 aNormalRow1
#define NORMAL2 aNormalRow2
#define TINT aTint
#endif
uniform mat4 uViewProjection;
uniform vec4 uViewDepthRow;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec2 uCutRange;
out vec4 vColor;
out vec2 vUv;
out float vDepth;
out float vCut;
void main() {
#ifdef SHAPED
    // Shapes past the mesh's own leave their attributes unset, which reads as zero.
    vec3 position = aPosition + aShape0 * uShapeWeights.x + aShape1 * uShapeWeights.y +
                    aShape2 * uShapeWeights.z + aShape3 * uShapeWeights.w;
    vec3 normal = aNormal + aShapeNormal0 * uShapeWeights.x + aShapeNormal1 * uShapeWeights.y +
                  aShapeNormal2 * uShapeWeights.z + aShapeNormal3 * uShapeWeights.w;
#else
    vec3 position = aPosition;
    vec3 normal = aNormal;
#endif
    vec4 local = vec4(position, 1.0);
    vec4 world = vec4(dot(WORLD0, local), dot(WORLD1, local), dot(WORLD2, local), 1.0);
    gl_Position = uViewProjection * world;
    vec3 n = normalize(vec3(dot(NORMAL0, normal), dot(NORMAL1, normal), dot(NORMAL2, normal)));
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    vColor = aColor * TINT * vec4(mix(vec3(1.0), light, uLit), 1.0);
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vDepth = dot(uViewDepthRow, world);
    vCut = (position.y - uCutRange.x) / max(uCutRange.y - uCutRange.x, 1e-5);
}
)";

const char* kMeshFragment = R"(
in vec4 vColor;
in vec2 vUv;
in float vDepth;
in float vCut;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float _CutY;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef CUT
    if (vCut > _CutY) discard;
#endif
    float fog = clamp((vDepth - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

// Particles and UI: coloured, textured triangles; particles are soft discs in their quad.
const char* kColorVertex = R"(
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uMvp;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// With uv from 0 to 1 across the quad, DISC measures r from the centre and fades the outer third:
// up to r = 2/3 the alpha factor is 1, at r = 0.9 it is 0.3, and the corners, at about 1.41,
// vanish. Unlike the mesh shader, this pair does not flip v.
const char* kColorFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef DISC
    float r = length(vUv * 2.0 - 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - r) * 3.0, 0.0, 1.0));
#elif defined(TEXTURED)
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
}
)";

// Uniform values as last uploaded, so unchanged ones are not sent again.
template <std::size_t N>
struct UniformCache {
    // Uninitialised until the first Update, which is why Valid is tested before the bytes are
    // compared.
    float Values[N];
    bool Valid = false;

    /// Stores the values; true when they differ from the stored ones.
    bool Update(const float (&values)[N]) {
        // Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs one extra
        // upload, while an unchanged NaN is not sent again.
        if (Valid && std::memcmp(Values, values, sizeof Values) == 0) return false;
        std::memcpy(Values, values, sizeof Values);
        Valid = true;
        return true;
    }
};

// A program's build recipe, its GL object and what was last sent to it. GL keeps uniform values
// inside the program object, so the caches belong here and stay right when other programs are used
// in between, as long as those uniforms are set through them.
struct Program {
    // How to build it: compiled on first use, so start-up pays only for the programs its screens draw with.
    const char* Vertex = nullptr;
    const char* Fragment = nullptr;
    // Whole lines of GLSL, each ending in a newline, since Compile puts them directly between the
    // version header and the source.
    std::string Defines;
    bool Failed = false;  // logged once; its draws are skipped
    GLuint Id = 0;
    // Locations by UniformSlot, filled by Compile; -1 where this variant has no such uniform,
    // which the glUniform calls ignore. The zeros before that are no answer, since 0 can be a real
    // location.
    GLint Slots[kUniformSlotCount] = {};
    std::unordered_map<std::string, GLint> Named;  // materials' float properties
    UniformCache<14> Scene;                        // light, ambient and fog
    UniformCache<1> Lit;
    UniformCache<2> CutRange;
    UniformCache<MeshDraw::MaxShapes> ShapeWeights;
};

// The vertex array remembers the attribute layout and the element buffer, so drawing needs this
// one binding plus, for meshes without shapes, the instance pointers. Version is the mesh version
// last uploaded, 0 before the first.
struct GpuMesh {
    GLuint Vao = 0, Vbo = 0, Ebo = 0;
    GLuint ShapeVbo = 0;  // per vertex: the shapes' position offsets, then their normal offsets
    GLsizei IndexCount = 0;
    std::uint64_t Version = 0;
};

struct GpuTexture {
    // 0 means there is no GPU copy: Bind then makes one, which is also how a texture comes back
    // after SaveTextures has released it.
    GLuint Id = 0;
    int Height = 0;  // an atlas's texture grows taller as it fills
};

// One interleaved vertex of the mesh buffer, 36 bytes: position at 0, normal at 12, colour bytes
// at 24, uv at 28. It is copied to the GPU as it stands, so it must stay plain data.
struct MeshVertex {
    float Position[3];
    float Normal[3];
    std::uint8_t Color[4];
    float Uv[2];
};

// What each drawn mesh brings to the vertex shader.
struct Instance {
    // 25 packed floats, 100 bytes, uploaded as they stand. PointInstances finds the parts by
    // offsetof, and DrawMeshes passes the same arrays as uniforms for shaped meshes.
    float World[12];  // the first three rows of the model matrix
    float Normal[9];  // rows of its inverse transpose
    float Tint[4];    // the material's colour

    explicit Instance(const MeshDraw& draw) {
        // Matrix4x4 is indexed column by column but the shader wants rows: the x translation sits
        // at index 12 (column 3, row 0) and lands in World[3]. The fourth row is left out, and the
        // shader puts 1 in its place.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                World[row * 4 + column] = draw.World[column * 4 + row];
        // Normals need the inverse transpose to stay perpendicular to the surface under uneven
        // scale: with a scale of (2, 1, 1) a normal's x is multiplied by 0.5, not 2. The shader
        // normalizes the result, so its length does not matter here.
        Matrix4x4 normal = draw.World.Inverse().Transpose();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                Normal[row * 3 + column] = normal[column * 4 + row];
        Color color = draw.Material ? draw.Material->Color : Color::White();
        Tint[0] = color.r;
        Tint[1] = color.g;
        Tint[2] = color.b;
        Tint[3] = color.a;
    }
};

std::uint8_t Byte(float channel) {
    return Color::ToByte(channel);
}

}  // namespace

// What lives on the GL side, plus the CPU lists that feed it. Meshes and Textures are keyed by the
// engine objects' ids and not by pointers, so an entry can outlast its object until FreeReleased
// collects the id.
struct GlRenderer::State {
    Gl gl;
    // Picks the GLSL header in Compile; the calls themselves are the same for ES and desktop.
    bool Es = false;
    // Indexed by MeshDraw::Variant, whose three bits make the 8 combinations: 5, for example, is
    // textured and shaped.
    Program MeshPrograms[MeshDraw::VariantCount];
    Program ParticleProgram;
    Program UiTexturedProgram;
    Program UiPlainProgram;
    std::unordered_map<std::uint64_t, GpuMesh> Meshes;
    std::unordered_map<std::uint64_t, GpuTexture> Textures;
    GLuint DynamicVao = 0, DynamicVbo = 0;  // particles
    GLuint UiVao = 0, UiVbo = 0;            // the frame's UI triangles, uploaded once
    std::size_t DynamicCapacity = 0, UiCapacity = 0;  // bytes of their buffers' storage
    GLuint InstanceVbo = 0;  // every mesh draw of the frame, uploaded once
    std::size_t InstanceCapacity = 0;
    // The whole frame's mesh draws in drawing order; a position in this list is the instance index
    // that Draw, DrawUi and DrawMeshes pass along.
    std::vector<Instance> Instances;
    GlRenderer::Stats Counts;
    // Scratch for building vertex data, kept between uploads so that its memory is reused.
    std::vector<MeshVertex> Staging;
    std::vector<float> ShapeStaging;
    std::uint64_t FrameNumber = 0;

    // Builds both stages and links them, filling program.Id and Slots. After a compile error Id is
    // as it was; after a link error it names the unlinked program, which then still has to be
    // deleted, as Ready does.
    bool Compile(Program& program, const char* vertex, const char* fragment, const std::string& defines,
                 std::string& outError) {
        // The version line must come first in the source, so the defines follow it and the body
        // comes last. ES also demands a default float precision in fragment shaders, which core
        // GLSL does not, and this header lets one body serve both.
        std::string header = Es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
        header += defines;
        auto stage = [&](GLenum kind, const char* body) -> GLuint {
            GLuint shader = gl.glCreateShader(kind);
            // GL joins the two strings into one source; without lengths each is read up to its
            // terminating null.
            const char* sources[2] = {header.c_str(), body};
            gl.glShaderSource(shader, 2, sources, nullptr);
            gl.glCompileShader(shader);
            GLint ok = 0;
            gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
            if (!ok) {
                char log[2048] = {};
                gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
                outError = std::string("shader: ") + log;
                gl.glDeleteShader(shader);
                return 0;
            }
            return shader;
        };
        GLuint vs = stage(GL_VERTEX_SHADER, vertex);
        // The fragment stage is not tried once the vertex stage has failed, so outError holds the
        // message of the stage that failed.
        GLuint fs = vs ? stage(GL_FRAGMENT_SHADER, fragment) : 0;
        if (!fs) {
            if (vs) gl.glDeleteShader(vs);
            return false;
        }
        program.Id = gl.glCreateProgram();
        gl.glAttachShader(program.Id, vs);
        gl.glAttachShader(program.Id, fs);
        // Locations must be bound before the link to take effect. Names a variant does not declare
        // are ignored, which lets the shape and the instance names claim the same slots: SHAPED
        // compiles in one set or the other, not both.
        gl.glBindAttribLocation(program.Id, kPosition, "aPosition");
        gl.glBindAttribLocation(program.Id, kNormal, "aNormal");
        gl.glBindAttribLocation(program.Id, kColor, "aColor");
        gl.glBindAttribLocation(program.Id, kUv, "aUv");
        for (GLuint s = 0; s < MeshDraw::MaxShapes; ++s) {
            gl.glBindAttribLocation(program.Id, kShapeDelta0 + s, ("aShape" + std::to_string(s)).c_str());
            gl.glBindAttribLocation(program.Id, kShapeNormal0 + s, ("aShapeNormal" + std::to_string(s)).c_str());
        }
        for (GLuint row = 0; row < 3; ++row) {
            gl.glBindAttribLocation(program.Id, kInstanceWorld0 + row, ("aWorld" + std::to_string(row)).c_str());
            gl.glBindAttribLocation(program.Id, kInstanceNormal0 + row,
                                    ("aNormalRow" + std::to_string(row)).c_str());
        }
        gl.glBindAttribLocation(program.Id, kInstanceTint, "aTint");
        gl.glLinkProgram(program.Id);
        // Attached shaders are merely marked for deletion here; they go away with the program.
        gl.glDeleteShader(vs);
        gl.glDeleteShader(fs);
        GLint ok = 0;
        gl.glGetProgramiv(program.Id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl.glGetProgramInfoLog(program.Id, sizeof log, nullptr, log);
            outError = std::string("program: ") + log;
            return false;
        }
        for (int slot = 0; slot < kUniformSlotCount; ++slot)
            program.Slots[slot] = gl.glGetUniformLocation(program.Id, kUniformNames[slot]);
        return true;
    }

    // The program compiled, or false when it cannot be (logged once).
    bool Ready(Program& program) {
        // Called before a program is used. The first call compiles; later ones return at once by
        // Id or by Failed, so a shader that does not build costs one attempt and one log line
        // instead of one for each draw.
        if (program.Id) return true;
        if (program.Failed) return false;
        std::string error;
        if (Compile(program, program.Vertex, program.Fragment, program.Defines, error)) return true;
        // A failed link leaves an object behind. Id must go back to 0, because any other value
        // passes for a working program in the test above.
        if (program.Id) gl.glDeleteProgram(program.Id);
        program.Id = 0;
        program.Failed = true;
        Log::Error("Renderer: {}; what it draws is skipped", error);
        return false;
    }

    // Looks a material property up by name, asking GL once per program and name. A name the shader
    // lacks is remembered too, as -1, so callers test for location >= 0. The program must be built
    // already.
    GLint Uniform(Program& program, const std::string& name) {
        auto found = program.Named.find(name);
        if (found != program.Named.end()) return found->second;
        GLint location = gl.glGetUniformLocation(program.Id, name.c_str());
        program.Named.emplace(name, location);
        return location;
    }

    // Deletes the GPU copies of released ids. An id without an entry was never uploaded and is
    // skipped. Draw runs this first, before it looks up anything for the new frame.
    void FreeReleased() {
        for (std::uint64_t id : Mesh::TakeReleasedIds())
            if (auto found = Meshes.find(id); found != Meshes.end()) {
                DeleteMesh(found->second);
                Meshes.erase(found);
            }
        for (std::uint64_t id : Texture::TakeReleasedIds())
            if (auto found = Textures.find(id); found != Textures.end()) {
                gl.glDeleteTextures(1, &found->second.Id);
                Textures.erase(found);
            }
    }

    // Deletes the GL objects but leaves the map entry, now holding dead names, for the caller to
    // erase.
    void DeleteMesh(GpuMesh& mesh) {
        gl.glDeleteVertexArrays(1, &mesh.Vao);
        gl.glDeleteBuffers(1, &mesh.Vbo);
        gl.glDeleteBuffers(1, &mesh.Ebo);
        if (mesh.ShapeVbo) gl.glDeleteBuffers(1, &mesh.ShapeVbo);
    }

    // Returns the GPU copy of a mesh, rewriting it when its version differs from the uploaded one.
    // A new entry starts at version 0, so a mesh has to report another number to be uploaded at
    // all. An unchanged mesh returns with nothing bound, so DrawMeshes binds the vertex array
    // itself. Buffers and layout are made once; later versions refill them.
    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gpu = Meshes[mesh.Id()];
        if (gpu.Version == mesh.Version()) return gpu;
        if (!gpu.Vao) {
            gl.glGenVertexArrays(1, &gpu.Vao);
            gl.glGenBuffers(1, &gpu.Vbo);
            gl.glGenBuffers(1, &gpu.Ebo);
            // The vertex array must be bound first, since it records the element buffer and the
            // attribute pointers. It does not record the GL_ARRAY_BUFFER binding, hence the extra
            // bind in the branch below, where the element buffer needs none.
            gl.glBindVertexArray(gpu.Vao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ebo);
            auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean normalized,
                                 std::size_t offset) {
                gl.glEnableVertexAttribArray(index);
                gl.glVertexAttribPointer(index, size, type, normalized, sizeof(MeshVertex),
                                         reinterpret_cast<const void*>(offset));
            };
            attribute(kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, Position));
            attribute(kNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, Normal));
            attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, Color));
            attribute(kUv, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, Uv));
        } else {
            gl.glBindVertexArray(gpu.Vao);
            gl.glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
        }
        std::size_t count = mesh.Vertices.size();
        Staging.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            MeshVertex& v = Staging[i];
            const Vector3& p = mesh.Vertices[i];
            // Normals, colours and uvs may be shorter than the positions or empty: the gaps get an
            // up normal, white and (0, 0), so one vertex layout serves all meshes.
            Vector3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Vector3::Up();
            Color c = i < mesh.Colors.size() ? mesh.Colors[i] : Color::White();
            Vector2 uv = i < mesh.Uv.size() ? mesh.Uv[i] : Vector2(0, 0);
            v = MeshVertex{
                {p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {uv.x, uv.y}};
        }
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshVertex)), Staging.data(),
                        GL_STATIC_DRAW);
        UploadShapes(mesh, gpu);
        // Indices past the vertices would read outside the buffer: such a mesh draws nothing.
        bool valid = true;
        for (std::uint32_t index : mesh.Triangles)
            if (index >= count) valid = false;
        if (!valid) Log::Error("Mesh {}: a triangle names a vertex it does not have; not drawn", mesh.Id());
        // Indices beyond the last whole triangle are dropped: 7 count as 6. An invalid mesh gets
        // 0, so its draw calls still run but cover nothing.
        gpu.IndexCount = valid ? static_cast<GLsizei>(mesh.Triangles.size() / 3 * 3) : 0;
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                        static_cast<GLsizeiptr>(gpu.IndexCount * sizeof(std::uint32_t)),
                        mesh.Triangles.data(), GL_STATIC_DRAW);
        // Set for an invalid mesh as well, so its error is logged once per version and not in
        // every frame.
        gpu.Version = mesh.Version();
        return gpu;
    }

    // The first shapes' offsets as vertex attributes; a mesh without shapes has the instance attributes in
    // their slots instead (pointed at a frame's instances when drawn).
    void UploadShapes(const Mesh& mesh, GpuMesh& gpu) {
        // Works on the vertex array that Upload has bound. Shapes past the fourth are left out: a
        // mesh with 6 uploads 4.
        std::size_t shapes = std::min(mesh.BlendShapes.size(), MeshDraw::MaxShapes);
        // A new version of the mesh may have fewer shapes or none, so all eight slots are switched
        // off first and those in use are switched on below. A disabled slot reads a constant, zero
        // by default, which the shader counts on.
        for (GLuint s = 0; s < MeshDraw::MaxShapes; ++s) {
            gl.glDisableVertexAttribArray(kShapeDelta0 + s);
            gl.glDisableVertexAttribArray(kShapeNormal0 + s);
        }
        // Divisor 1 steps an attribute once per instance, 0 once per vertex. The slots are shared,
        // so a mesh that gains shapes needs its divisors set back to 0. Slot 11 belongs to shapes
        // alone and keeps its default of 0.
        for (GLuint slot = kInstanceWorld0; slot <= kInstanceTint; ++slot)
            gl.glVertexAttribDivisor(slot, mesh.BlendShapes.empty() ? 1 : 0);
        if (mesh.BlendShapes.empty()) {
            for (GLuint slot = kInstanceWorld0; slot <= kInstanceTint; ++slot)
                gl.glEnableVertexAttribArray(slot);
            return;
        }
        if (!gpu.ShapeVbo) gl.glGenBuffers(1, &gpu.ShapeVbo);
        std::size_t count = mesh.Vertices.size();
        // Floats per vertex: three for each position offset and three for each normal offset. With
        // 2 shapes that is 12, so shape 1 of vertex 1 starts at 12 + 3 = 15 and its normal offset
        // at 15 + 6 = 21.
        std::size_t stride = shapes * 2 * 3;
        // Filled with zeros, so a shape with fewer deltas than the mesh has vertices leaves the
        // remaining vertices unmoved.
        ShapeStaging.assign(count * stride, 0.0f);
        for (std::size_t s = 0; s < shapes; ++s) {
            const BlendShape& shape = mesh.BlendShapes[s];
            for (std::size_t v = 0; v < count; ++v) {
                float* out = &ShapeStaging[v * stride + s * 3];
                if (v < shape.DeltaVertices.size())
                    std::memcpy(out, &shape.DeltaVertices[v], sizeof(float) * 3);
                if (v < shape.DeltaNormals.size())
                    std::memcpy(out + shapes * 3, &shape.DeltaNormals[v], sizeof(float) * 3);
            }
        }
        gl.glBindBuffer(GL_ARRAY_BUFFER, gpu.ShapeVbo);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ShapeStaging.size() * sizeof(float)),
                        ShapeStaging.data(), GL_STATIC_DRAW);
        auto byteStride = static_cast<GLsizei>(stride * sizeof(float));
        for (GLuint s = 0; s < shapes; ++s) {
            gl.glEnableVertexAttribArray(kShapeDelta0 + s);
            gl.glVertexAttribPointer(kShapeDelta0 + s, 3, GL_FLOAT, GL_FALSE, byteStride,
                                     reinterpret_cast<const void*>(s * 3 * sizeof(float)));
            gl.glEnableVertexAttribArray(kShapeNormal0 + s);
            gl.glVertexAttribPointer(kShapeNormal0 + s, 3, GL_FLOAT, GL_FALSE, byteStride,
                                     reinterpret_cast<const void*>((shapes + s) * 3 * sizeof(float)));
        }
        // Makes the mesh's own vertices the array buffer again. The pointers set above keep
        // ShapeVbo, which they took over when they were set.
        gl.glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    }

    // Binds the texture to the active unit with its pixels up to date: made on first use, remade
    // when its height has changed, otherwise just bound, and then given its pending blocks. Each
    // branch leaves the texture to be written bound, which glTexSubImage2D below depends on.
    void Bind(Texture& texture) {
        GpuTexture& gpu = Textures[texture.Id()];
        if (!gpu.Id) {
            gpu = MakeTexture(texture);
        } else if (gpu.Height != texture.Height()) {
            // MakeTexture leaves the new texture bound, so CopyRows writes into it while reading
            // the old one, which can be deleted afterwards. Growing from 256 to 512 rows keeps
            // rows 0 to 255 and leaves the others to pending blocks. The width has to stay the
            // same, as just the height is compared.
            GpuTexture grown = MakeTexture(texture);
            CopyRows(gpu, texture.Width());
            gl.glDeleteTextures(1, &gpu.Id);
            gpu = grown;
        } else {
            gl.glBindTexture(GL_TEXTURE_2D, gpu.Id);
        }
        if (!texture.HasPending()) return;
        // Has to agree with the storage MakeTexture chose: GL_R8 for Alpha8, GL_RGBA8 otherwise.
        const GLenum format = texture.Format() == TextureFormat::Alpha8 ? GL_RED : GL_RGBA;
        // Block rows are packed without padding. With GL's default alignment of 4, a one-channel
        // block 5 pixels wide would be read as 8 bytes per row and come out skewed.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const TextureBlock& block : texture.TakePending())
            gl.glTexSubImage2D(GL_TEXTURE_2D, 0, block.X, block.Y, block.Width, block.Height, format,
                               GL_UNSIGNED_BYTE, block.Pixels.data());
    }

    /// A bound GPU texture of the texture's size and format, its pixels not yet written.
    GpuTexture MakeTexture(const Texture& texture) {
        GpuTexture gpu;
        gpu.Height = texture.Height();
        gl.glGenTextures(1, &gpu.Id);
        gl.glBindTexture(GL_TEXTURE_2D, gpu.Id);
        // No mipmaps are made, so the minifying filter must be one that does without them. GL's
        // default expects them and would leave the texture incomplete.
        GLint filter = texture.Smooth ? GL_LINEAR : GL_NEAREST;
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const bool alpha = texture.Format() == TextureFormat::Alpha8;
        // The swizzle acts on sampling in shaders alone. Reads through a framebuffer see the raw
        // red channel, which CopyRows and SaveTextures rely on.
        if (alpha) {  // coverage sampled as white with that alpha, as RGBA glyphs were
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        gl.glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                        alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        return gpu;
    }

    /// Copies the rows of `from` into the top of the bound texture, on the GPU.
    void CopyRows(const GpuTexture& from, int width) {
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.Id, 0);
        // After the level come the target x and y, then the source x and y. Both start at row 0,
        // so the old pixels keep their texel positions in the taller texture.
        gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, from.Height);
        // Back to the default framebuffer, so that later reads do not refer to the temporary one
        // deleted next.
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &framebuffer);
    }

    /// Each GPU copy is freed as soon as it is read, so saving never holds two copies of every texture.
    void SaveTextures() {
        // Reads each texture back through a temporary framebuffer and gives the pixels to its
        // Texture by Restore. The entries stay in the map with Id 0, so the next Bind makes the
        // GPU copy anew.
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // One-channel textures are read through an RGBA scratch buffer of four times their size,
        // and strips keep it small: for 1024 by 1024 pixels it takes 256 KiB instead of 4 MiB.
        constexpr int StripRows = 64;
        std::vector<std::uint8_t> strip;
        for (auto& [id, gpu] : Textures) {
            Texture* texture = Texture::Find(id);
            if (!texture) continue;
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.Id, 0);
            const std::size_t width = std::size_t(texture->Width());
            const std::size_t bytesPerPixel = std::size_t(texture->BytesPerPixel());
            std::vector<std::uint8_t> pixels(width * std::size_t(gpu.Height) * bytesPerPixel);
            for (int row = 0; row < gpu.Height; row += StripRows) {
                const int rows = std::min(StripRows, gpu.Height - row);
                std::uint8_t* out = pixels.data() + std::size_t(row) * width * bytesPerPixel;
                // RGBA rows go straight to their place. RGBA in unsigned bytes is the read format
                // ES guarantees for both kinds of texture, so one-channel ones are read that way
                // too and thinned out below.
                if (bytesPerPixel == 4) {
                    gl.glReadPixels(0, row, texture->Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
                    continue;
                }
                strip.resize(width * std::size_t(rows) * 4);
                gl.glReadPixels(0, row, texture->Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
                for (std::size_t i = 0; i < width * std::size_t(rows); ++i)
                    out[i] = strip[4 * i];  // read unswizzled: coverage is in red
            }
            texture->Restore(std::move(pixels));
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl.glDeleteTextures(1, &gpu.Id);
            gpu.Id = 0;
        }
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &framebuffer);
    }

    // Instances of every mesh draw of the frame in drawing order, uploaded in one piece before any draw.
    void UploadInstances(const FrameList& frame) {
        // The order is opaque, transparent, canvas meshes, camera by camera. Draw steps its
        // instance index through the same order; changing one without the other would give meshes
        // each other's poses and colours.
        Instances.clear();
        for (const CameraPass& pass : frame.Cameras)
            for (const std::vector<MeshDraw>* list : {&pass.Opaque, &pass.Transparent, &pass.CanvasMeshes})
                for (const MeshDraw& draw : *list)
                    Instances.emplace_back(draw);
        if (!Instances.empty())
            Fill(InstanceVbo, InstanceCapacity, Instances.data(), Instances.size() * sizeof(Instance));
    }

    // The bound mesh's instance attributes from instance `first` of the frame on.
    void PointInstances(std::size_t first) {
        // ES 3.0 has no draw call that takes a first instance, so the start goes into the
        // attribute offsets: the tint of instance 3 is at 3 * 100 + 84 = 384 bytes. The bound
        // vertex array stores these pointers along with InstanceVbo, so the mesh's own array must
        // be bound and this is repeated for each run.
        gl.glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
        auto at = [&](std::size_t offset) {
            return reinterpret_cast<const void*>(first * sizeof(Instance) + offset);
        };
        constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (GLuint row = 0; row < 3; ++row) {
            gl.glVertexAttribPointer(kInstanceWorld0 + row, 4, GL_FLOAT, GL_FALSE, stride,
                                     at(offsetof(Instance, World) + row * 4 * sizeof(float)));
            gl.glVertexAttribPointer(kInstanceNormal0 + row, 3, GL_FLOAT, GL_FALSE, stride,
                                     at(offsetof(Instance, Normal) + row * 3 * sizeof(float)));
        }
        gl.glVertexAttribPointer(kInstanceTint, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Tint)));
    }

    // Draws in runs that share one call; firstInstance is the frame's instance of draws[0].
    void DrawMeshes(const FrameList& frame, const CameraPass& pass, std::span<const MeshDraw> draws,
                    std::size_t firstInstance, bool fog = true) {
        Matrix4x4 viewProjection = pass.Projection * pass.View;
        // This row dotted with a world position gives the distance along the camera's forward
        // axis, the depth that fog is measured by.
        Vector4 depthRow = pass.View.GetRow(2);
        // Without fog the range starts beyond any depth.
        float span = frame.FogEnd - frame.FogStart;
        bool on = fog && frame.Fog;
        // Packed so that one comparison covers it all; the uploads below take it apart at 0, 3, 6,
        // 9 and 12. The last value is the fog's scale: from 10 to 30 it is 0.05, so a depth of 20
        // gives (20 - 10) * 0.05 = 0.5. A span of about zero becomes a steep step instead of a
        // division by zero.
        const float scene[14] = {frame.LightDirection.x, frame.LightDirection.y, frame.LightDirection.z,
                                 frame.LightColor.r,     frame.LightColor.g,     frame.LightColor.b,
                                 frame.Ambient.r,        frame.Ambient.g,        frame.Ambient.b,
                                 frame.FogColor.r,       frame.FogColor.g,       frame.FogColor.b,
                                 on ? frame.FogStart : 1e30f,
                                 on && span > 1e-6f ? 1.0f / span : (on ? 1e6f : 0.0f)};
        // The variant whose program is in use, tracked within this call alone. Particles and UI
        // switch programs between calls, so each call starts with none.
        int bound = -1;
        for (std::size_t first = 0, end = 0; first < draws.size(); first = end) {
            // The run's state is taken from its first draw, so RunEnd may join only draws that
            // agree in it. end is set before the skip below, so a program that failed moves the
            // loop on to the next run.
            end = MeshBatching::RunEnd(draws, first);
            const MeshDraw& draw = draws[first];
            const Material* material = draw.Material;
            Program& program = MeshPrograms[draw.Variant];
            if (!Ready(program)) continue;
            const GLint* slot = program.Slots;
            if (draw.Variant != bound) {
                gl.glUseProgram(program.Id);
                bound = draw.Variant;
                // These values last in the program object, so they are sent again only when they
                // change. The texture unit is constant and goes along with the first upload.
                if (program.Scene.Update(scene)) {
                    gl.glUniform3fv(slot[kLightDirection], 1, &scene[0]);
                    gl.glUniform3fv(slot[kLightColor], 1, &scene[3]);
                    gl.glUniform3fv(slot[kAmbient], 1, &scene[6]);
                    gl.glUniform3fv(slot[kFogColor], 1, &scene[9]);
                    gl.glUniform2fv(slot[kFogRange], 1, &scene[12]);
                    gl.glUniform1i(slot[kTextureUnit], 0);
                }
                // Sent at each switch without a cache, because passes bring their own matrices to
                // the same program.
                gl.glUniformMatrix4fv(slot[kViewProjection], 1, GL_FALSE, viewProjection.Data());
                gl.glUniform4f(slot[kViewDepthRow], depthRow.x, depthRow.y, depthRow.z, depthRow.w);
            }
            const float lit[1] = {!material || material->Lit ? 1.0f : 0.0f};
            if (program.Lit.Update(lit)) gl.glUniform1f(slot[kLit], lit[0]);
            // Sent for each run that has a material: materials sharing a program may differ here.
            // A property the variant does not use has location -1 and is passed over.
            if (material)
                for (const auto& [name, value] : material->Floats())
                    if (GLint location = Uniform(program, name); location >= 0) gl.glUniform1f(location, value);
            // Binding also sends the texture's pending pixels, so it has to come before the draw
            // call. Whether the texture is sampled is settled by the variant's Textured bit.
            if (material && material->MainTexture) {
                gl.glActiveTexture(GL_TEXTURE0);
                Bind(*material->MainTexture);
            }
            if (draw.Variant & MeshDraw::Cut) {
                const float cut[2] = {draw.CutMinY, draw.CutMaxY};
                if (program.CutRange.Update(cut)) gl.glUniform2fv(slot[kCutRange], 1, cut);
            }
            GpuMesh& gpu = Upload(*draw.Mesh);
            gl.glBindVertexArray(gpu.Vao);
            ++Counts.DrawCalls;
            ++Counts.MeshDrawCalls;
            Counts.MeshInstances += end - first;
            Counts.MeshTriangles += static_cast<std::size_t>(gpu.IndexCount / 3) * (end - first);
            // The shape offsets occupy the instance slots, so pose, normal rows and tint go in as
            // uniforms. They come from the same Instance list, where a shaped draw takes a place
            // like any other, and its index is formed the same way.
            if (draw.Variant & MeshDraw::Shaped) {  // alone in its run
                const Instance& instance = Instances[firstInstance + first];
                gl.glUniform4fv(slot[kWorldRows], 3, instance.World);
                gl.glUniform3fv(slot[kNormalRows], 3, instance.Normal);
                gl.glUniform4fv(slot[kTint], 1, instance.Tint);
                if (program.ShapeWeights.Update(draw.ShapeWeights))
                    gl.glUniform4fv(slot[kShapeWeights], 1, draw.ShapeWeights);
                // The null pointer means offset 0 in the element buffer that the vertex array
                // remembers.
                gl.glDrawElements(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr);
                continue;
            }
            PointInstances(firstInstance + first);
            gl.glDrawElementsInstanced(GL_TRIANGLES, gpu.IndexCount, GL_UNSIGNED_INT, nullptr,
                                       static_cast<GLsizei>(end - first));
        }
    }

    // first and count are in vertices, three per triangle. The program and the vertex array must
    // be bound already.
    void DrawColored(std::size_t first, std::size_t count) {
        ++Counts.DrawCalls;
        gl.glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }

    // Refills a whole colour-vertex buffer and leaves its vertex array bound, so the particles can
    // be drawn right after it.
    void Upload(GLuint vao, GLuint vbo, std::size_t& capacity, const std::vector<ColorVertex>& vertices) {
        gl.glBindVertexArray(vao);
        Fill(vbo, capacity, vertices.data(), vertices.size() * sizeof(ColorVertex));
    }

    // Into the buffer's storage, which only grows: new storage each frame would be allocated each frame.
    void Fill(GLuint vbo, std::size_t& capacity, const void* data, std::size_t bytes) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Doubling keeps reallocation rare: with 1000 bytes in place, 1200 asks for 2000, while
        // 5000 gets exactly 5000. New storage drops the old contents, which does no harm because
        // the data is written from the start next.
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        // GL carries out commands in order, so draws already issued still use the bytes they were
        // issued with. That lets one buffer serve several particle lists in a frame.
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Sets up a vertex array for ColorVertex over a buffer without storage; Fill allocates it on
    // first use, as the capacities start at 0. The pointers name the buffer object and not its
    // storage, so they stay right when Fill reallocates.
    void MakeColorBuffer(GLuint& vao, GLuint& vbo) {
        gl.glGenVertexArrays(1, &vao);
        gl.glGenBuffers(1, &vbo);
        gl.glBindVertexArray(vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.glEnableVertexAttribArray(kPosition);
        gl.glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                                 reinterpret_cast<const void*>(offsetof(ColorVertex, X)));
        gl.glEnableVertexAttribArray(kUv);
        gl.glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                                 reinterpret_cast<const void*>(offsetof(ColorVertex, U)));
        gl.glEnableVertexAttribArray(kColor);
        gl.glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
                                 reinterpret_cast<const void*>(offsetof(ColorVertex, R)));
    }

    // Batches cover each other purely by drawing order, so depth is neither tested nor written.
    // Called again after each model batch, which changes all of this but the blend function.
    void UiState() {
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_CULL_FACE);
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.glDepthMask(GL_FALSE);
    }

    // Batches of the frame's UI in order; pass is the camera the range belongs to (null: over all), whose
    // canvas models start at the frame's instance canvasInstances.
    void DrawUi(const FrameList& frame, const CameraPass* pass, std::size_t first, std::size_t count,
                std::size_t canvasInstances = 0) {
        // An empty range returns before touching any state.
        if (count == 0) return;
        UiState();
        Matrix4x4 identity = Matrix4x4::Identity();
        for (std::size_t i = first; i < first + count; ++i) {
            const UiBatch& batch = frame.UiBatches[i];
            if (batch.Clipped) {
                gl.glEnable(GL_SCISSOR_TEST);
                gl.glScissor(batch.Clip.X, batch.Clip.Y, batch.Clip.Width, batch.Clip.Height);
            } else {
                gl.glDisable(GL_SCISSOR_TEST);
            }
            if (batch.MeshCount > 0) {
                // A model batch's First counts in a pass's CanvasMeshes, so without a pass there
                // is no list to draw from.
                if (!pass) continue;
                // A model over the UI: depth only among its own parts.
                gl.glDepthMask(GL_TRUE);
                // The clear obeys the depth mask, which is why that is switched on first, and the
                // scissor, so a clipped batch clears its own box alone. The scene's depth is lost
                // here, so a pass's canvases have to come after its meshes and particles.
                gl.glClear(GL_DEPTH_BUFFER_BIT);
                gl.glEnable(GL_DEPTH_TEST);
                gl.glEnable(GL_CULL_FACE);
                gl.glDisable(GL_BLEND);
                // The batch's offset goes both into the list and into the instance index, which
                // keeps each model with its own Instance.
                DrawMeshes(frame, *pass,
                           std::span<const MeshDraw>(pass->CanvasMeshes).subspan(batch.First, batch.MeshCount),
                           canvasInstances + batch.First, false);
                UiState();
                continue;
            }
            Program& program = batch.Texture ? UiTexturedProgram : UiPlainProgram;
            if (!Ready(program)) continue;
            gl.glUseProgram(program.Id);
            // UI vertices are in clip space already, so the matrix has nothing to do. It must
            // still be set, because the vertex shader is the one particles use with a real matrix.
            gl.glUniformMatrix4fv(program.Slots[kMvp], 1, GL_FALSE, identity.Data());
            if (batch.Texture) {
                gl.glUniform1i(program.Slots[kTextureUnit], 0);
                gl.glActiveTexture(GL_TEXTURE0);
                // Bind takes the pending pixels out of the texture, which a const Texture does not
                // allow.
                Bind(const_cast<Texture&>(*batch.Texture));
            }
            gl.glBindVertexArray(UiVao);
            DrawColored(batch.First, batch.Count);
        }
        // A scissor left on would also cut the next camera's clear and meshes.
        gl.glDisable(GL_SCISSOR_TEST);
    }
};

// Makes a renderer for the GL context that is current, or returns null with the reason in
// outError. The entry points are loaded first, as the steps after it call through them. es has to
// match the context, because it picks the GLSL version.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool es, std::string& outError) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->state_ = std::make_unique<State>();
    State& s = *renderer->state_;
    s.Es = es;
    std::string missing;
    if (!s.gl.Load(missing)) {
        outError = "GL functions missing: " + missing;
        return nullptr;
    }
    // Stores how a program is built without building it; Ready does that when a draw first needs
    // it.
    auto recipe = [](Program& program, const char* vertex, const char* fragment, std::string defines) {
        program.Vertex = vertex;
        program.Fragment = fragment;
        program.Defines = std::move(defines);
    };
    // Index and defines come from the same bits, so entry 3 is textured and cut and matches a draw
    // whose Variant is 3.
    for (int variant = 0; variant < MeshDraw::VariantCount; ++variant)
        recipe(s.MeshPrograms[variant], kMeshVertex, kMeshFragment,
               std::string(variant & MeshDraw::Textured ? "#define TEXTURED\n" : "") +
                   (variant & MeshDraw::Cut ? "#define CUT\n" : "") +
                   (variant & MeshDraw::Shaped ? "#define SHAPED\n" : ""));
    recipe(s.ParticleProgram, kColorVertex, kColorFragment, "#define DISC\n");
    recipe(s.UiTexturedProgram, kColorVertex, kColorFragment, "#define TEXTURED\n");
    recipe(s.UiPlainProgram, kColorVertex, kColorFragment, "");
    // One program now, so a driver that cannot build our shaders fails here, where the window opens; it is
    // the textured one because every screen draws sprites and text, and the loading screen nothing else
    // (each program the first frame builds costs milliseconds of the driver's compiler).
    if (!s.Compile(s.UiTexturedProgram, kColorVertex, kColorFragment, "#define TEXTURED\n", outError))
        return nullptr;
    s.MakeColorBuffer(s.DynamicVao, s.DynamicVbo);
    s.MakeColorBuffer(s.UiVao, s.UiVbo);
    s.gl.glGenBuffers(1, &s.InstanceVbo);
    Log::Info("Renderer: {} ({})", reinterpret_cast<const char*>(s.gl.glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(s.gl.glGetString(GL_RENDERER)));
    return renderer;
}

// Needs the context still current, since it reads from the GPU and deletes there.
void GlRenderer::SaveTextures() {
    state_->SaveTextures();
}

// Destroying State would not free GL objects, as it holds just their names. They are deleted here
// one by one, while their context has to be current.
GlRenderer::~GlRenderer() {
    State& s = *state_;
    for (auto& [id, mesh] : s.Meshes)
        s.DeleteMesh(mesh);
    for (auto& [id, texture] : s.Textures)
        s.gl.glDeleteTextures(1, &texture.Id);
    for (Program& program : s.MeshPrograms)
        if (program.Id) s.gl.glDeleteProgram(program.Id);
    for (Program* program : {&s.ParticleProgram, &s.UiTexturedProgram, &s.UiPlainProgram})
        if (program->Id) s.gl.glDeleteProgram(program->Id);
    for (GLuint* vao : {&s.DynamicVao, &s.UiVao})
        s.gl.glDeleteVertexArrays(1, vao);
    for (GLuint* vbo : {&s.DynamicVbo, &s.UiVbo, &s.InstanceVbo})
        s.gl.glDeleteBuffers(1, vbo);
}

// Draws one frame into the framebuffer that is bound; presenting it is left to the caller. The
// blend, cull and depth states are set as each stage needs them, so little is assumed about how
// the last frame ended.
void GlRenderer::Draw(const FrameList& frame) {
    State& s = *state_;
    Gl& gl = s.gl;
    s.FreeReleased();
    gl.glViewport(0, 0, frame.Width, frame.Height);
    gl.glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
    gl.glCullFace(GL_BACK);
    // Without a camera no pass would clear, and the overlay would be drawn over whatever the
    // buffers held.
    if (frame.Cameras.empty()) {
        gl.glClearColor(0, 0, 0, 1);
        gl.glDepthMask(GL_TRUE);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Reset before drawing, so LastFrame reports the most recent Draw alone.
    s.Counts = Stats{};
    // One upload serves the canvases of all cameras and the overlay; each batch's First counts
    // from the start of this buffer.
    if (!frame.UiVertices.empty()) s.Upload(s.UiVao, s.UiVbo, s.UiCapacity, frame.UiVertices);
    s.UploadInstances(frame);
    std::size_t instance = 0;  // the first of the pass, counted in UploadInstances' order
    for (const CameraPass& pass : frame.Cameras) {
        GLbitfield clear =
            (pass.ClearColor ? GL_COLOR_BUFFER_BIT : 0) | (pass.ClearDepth ? GL_DEPTH_BUFFER_BIT : 0);
        if (clear) {
            // An earlier camera's UI may have left depth writes off, and a clear leaves depth
            // alone while they are, so the mask is set first. The background's alpha is replaced
            // by 1.
            gl.glClearColor(pass.Background.r, pass.Background.g, pass.Background.b, 1);
            gl.glDepthMask(GL_TRUE);
            gl.glClear(clear);
        }
        gl.glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
        gl.glDepthFunc(GL_LEQUAL);
        gl.glEnable(GL_CULL_FACE);
        gl.glDisable(GL_BLEND);
        gl.glDepthMask(GL_TRUE);
        s.DrawMeshes(frame, pass, pass.Opaque, instance);
        // Advances by the whole list, even when runs were skipped, to stay in step with
        // UploadInstances.
        instance += pass.Opaque.size();
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes are still tested against the opaque depth but write none, so they do not
        // cut out others drawn after them.
        gl.glDepthMask(GL_FALSE);
        s.DrawMeshes(frame, pass, pass.Transparent, instance);
        instance += pass.Transparent.size();
        // Particle quads show from both sides, whatever way they wind.
        gl.glDisable(GL_CULL_FACE);
        Matrix4x4 viewProjection = pass.Projection * pass.View;
        // Ordinary particles come first, then the additive ones over them. GL_ONE keeps what is
        // underneath: 0.4 there and a particle of 0.5 at alpha 0.6 give 0.4 + 0.3 = 0.7.
        for (bool additive : {false, true}) {
            const std::vector<ColorVertex>& quads = additive ? pass.AdditiveParticles : pass.Particles;
            if (quads.empty() || !s.Ready(s.ParticleProgram)) continue;
            gl.glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            gl.glUseProgram(s.ParticleProgram.Id);
            gl.glUniformMatrix4fv(s.ParticleProgram.Slots[kMvp], 1, GL_FALSE, viewProjection.Data());
            s.Upload(s.DynamicVao, s.DynamicVbo, s.DynamicCapacity, quads);
            s.DrawColored(0, quads.size());
        }
        s.DrawUi(frame, &pass, pass.UiFirst, pass.UiCount, instance);
        // Advanced after DrawUi, which needs the index of the pass's first canvas mesh.
        instance += pass.CanvasMeshes.size();
    }
    // The canvases no camera shows, over everything.
    s.DrawUi(frame, nullptr, frame.OverlayFirst, frame.UiBatches.size() - frame.OverlayFirst);
    // The UI may have switched depth writes off, and a later depth clear would then have no
    // effect.
    gl.glDepthMask(GL_TRUE);
}

GlRenderer::Stats GlRenderer::LastFrame() const {
    return state_->Counts;
}

// Blocks until the GPU has carried out the commands issued so far.
void GlRenderer::Finish() {
    state_->gl.glFinish();
}

// Returns the lower left width by height pixels of the bound framebuffer as RGBA, top row first.
// It has to run after Draw and before the frame is presented, since the back buffer's contents are
// undefined after a swap.
Picture GlRenderer::ReadPixels(int width, int height) {
    Gl& gl = state_->gl;
    Picture picture;
    picture.Width = width;
    picture.Height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.Pixels.resize(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first and the picture starts at the top: with a height of 3, row
    // 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&picture.Pixels[y * row], &bottomUp[(height - 1 - y) * row], row);
    for (std::size_t i = 3; i < picture.Pixels.size(); i += 4)
        picture.Pixels[i] = 255;  // the window is opaque whatever alpha the drawing left
    return picture;
}

}  // namespace platform
