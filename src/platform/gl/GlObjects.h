#pragma once

// The GL objects behind the device's meshes, textures, targets and programs; shared by its files only.

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Color.h"
#include "platform/gl/GlDevice.h"

namespace platform::gl {

constexpr int kShadowUnit = 0;
constexpr int kFirstMaterialUnit = 1;
// The stencil bit of objects with a see-through rim; canvas masks use the low levels.
constexpr GLuint kRimStencilBit = 0x80;

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  engine::Color32 color;
  glm::vec2 uv;
  glm::vec3 rim;  // the normals of every vertex at this place, averaged: flat faces push rims out unbroken
  float part;     // which part's matrix places it, in a mesh of rigid parts
};

// Filtering and wrapping of the bound texture.
inline void SetSampling(GLint minFilter, GLint magFilter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The blending of a material's mode (off for opaque ones).
void SetBlend(engine::BlendMode blend);

// Compiles one stage of a program; throws with the driver's log when it does not compile.
unsigned Compile(GLenum kind, std::string_view body, std::string_view defines);

struct GlDevice::Program {
  struct Uniform {
    std::string name;
    GLenum type;
    GLint location;
    int unit;  // samplers
  };

  unsigned id = 0;
  std::unordered_map<std::string, GLint> builtIn;
  std::vector<Uniform> properties;  // uniforms named like material properties

  Program(std::string_view vertex, std::string_view fragment, std::string_view defines) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, defines);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      std::array<char, 2048> log{};
      glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
      throw std::runtime_error(std::string("program does not link: ") + log.data());
    }
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    int unit = kFirstMaterialUnit;
    glUseProgram(id);
    for (GLint i = 0; i < count; ++i) {
      std::array<char, 128> name{};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                         name.data());
      std::string text = name.data();
      if (auto bracket = text.find('['); bracket != std::string::npos) text.resize(bracket);
      GLint location = glGetUniformLocation(id, text.c_str());
      if (text.starts_with("_")) {
        int samplerUnit = type == GL_SAMPLER_2D ? unit++ : -1;
        if (samplerUnit >= 0) glUniform1i(location, samplerUnit);
        properties.push_back({text, type, location, samplerUnit});
      } else {
        builtIn[text] = location;
      }
    }
    if (auto it = builtIn.find("uShadowMap"); it != builtIn.end()) glUniform1i(it->second, kShadowUnit);
  }
  ~Program() { glDeleteProgram(id); }

  GLint Location(const std::string& name) const {
    auto it = builtIn.find(name);
    return it == builtIn.end() ? -1 : it->second;
  }
};

struct GlDevice::MeshBuffers {
  unsigned vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  struct Range {
    GLenum mode;
    GLsizei count;
    size_t offset;
  };
  std::vector<Range> ranges;
  ~MeshBuffers() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

struct GlDevice::TextureObject {
  unsigned id = 0;
  uint64_t version = 0;
  // The smaller levels as the device holds them, from level 1 down, once a region of the picture changed:
  // each change then makes and sends only the texels under it on every level.
  std::vector<std::vector<uint8_t>> levels;
  ~TextureObject() { glDeleteTextures(1, &id); }
};

struct GlDevice::Target {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  void Create(int w, int h, bool withDepth) {
    Destroy();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  void Destroy() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
  }
  ~Target() { Destroy(); }
};

}  // namespace platform::gl
