// A linked OpenGL shader program with its uniform locations looked up by name.
#pragma once

#include <string>

namespace pelmora {

/// Owns a GL program object; the GL context must be current for its whole life.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links, each source behind the version line of the build; false with the driver's
    /// log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    /// Location of a uniform (-1 when the driver optimised it away).
    int Uniform(const char* name) const;
    unsigned id() const { return id_; }

  private:
    unsigned id_ = 0;
};

}  // namespace pelmora
