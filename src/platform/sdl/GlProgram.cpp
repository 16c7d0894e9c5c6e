// Shader compilation and linking with readable error logs.
#include "platform/sdl/GlProgram.h"

#include "platform/sdl/GlProgramCache.h"

#include "platform/sdl/GlApi.h"

#include <filesystem>
#include <vector>

namespace pelmora {
namespace {

// Every shader is written once in the common subset of GLSL 3.30 and GLSL ES 3.00; the version line
// (and on ES the precision the vertex stages' joint and colour math needs) is chosen by the build.
#if defined(PELMORA_GLES)
constexpr const char* kPreamble =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
constexpr const char* kPreamble = "#version 330 core\n";
#endif

// Builds a GL program from vertex and fragment source and reports the driver's message on failure.
// Build compiles each stage in turn, links them and keeps the program's name, which Use and
// Uniform then work with, so it has to succeed first. A stage that fails to compile leaves no
// shader objects behind.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const std::string vertex = std::string(kPreamble) + vertexSource;
    const std::string fragment = std::string(kPreamble) + fragmentSource;
    const std::filesystem::path entry = GlProgramCache::EntryFor(vertex, fragment);
    if (!entry.empty()) {
        id_ = glCreateProgram();
        if (GlProgramCache::Load(id_, entry)) return true;
        glDeleteProgram(id_);  // a refused binary leaves its program unusable
    }
    id_ = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex.c_str(), error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str(), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    if (!entry.empty()) GlProgramCache::PrepareLink(id_);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) {
        if (!entry.empty()) GlProgramCache::Store(id_, entry);
        return true;
    }
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace pelmora
