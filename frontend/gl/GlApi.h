/*
 * Keeps a single table of OpenGL functions and expands it with different macros, so that the
 * declarations, the definitions and the loading cannot drift apart. The expansion here produces
 * the extern declarations; GlApi.cpp expands the same table once for the definitions and once more
 * inside Load. The results are plain global pointers, null at first and shared by all code that
 * draws. Load therefore has to succeed, with a GL context current on the calling thread, before
 * anything calls through them, and that includes the shader and texture classes.
 */
#pragma once
// The OpenGL 3.3 core entry points the renderer uses, fetched from the current context through
// SDL. They live in their own namespace (gl::Clear, ...) so that they never clash with the
// symbols a system GL library exports.
#include <GL/glcorearb.h>

// Each row gives the pointer type from glcorearb.h, the short name used in namespace gl, and the
// real symbol to look up. The row for Clear, for example, becomes a declaration of gl::Clear, its
// definition as a null pointer, and a lookup of the string "glClear". To use another GL function,
// add one row here and nothing else. Every row is mandatory, since Load fails on the first missing
// symbol, so a function newer than 3.3 could stop the game on a plain 3.3 driver. Each row but the
// last ends in a backslash, and a // comment between rows would swallow the rest.
#define GC_GL_FUNCTIONS(X)                                                                                     \
  X(PFNGLCLEARPROC, Clear, glClear)                                                                            \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                             \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                                   \
  X(PFNGLENABLEPROC, Enable, glEnable)                                                                         \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                                                      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                        \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                                \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                                   \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                                \
  X(PFNGLSCISSORPROC, Scissor, glScissor)                                                                      \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                                                    \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                                \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                          \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                                                   \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                          \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                             \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                                                             \
  X(PFNGLFINISHPROC, Finish, glFinish)                                                                         \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                          \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                                 \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                          \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                             \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                                    \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                                    \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                    \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                                                 \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                             \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                    \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                             \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                             \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                                    \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                              \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                     \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                              \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                      \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                                  \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                                  \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                             \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)                            \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                    \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                          \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                           \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                    \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                          \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                        \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                    \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                     \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                                \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                                \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                                             \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                                             \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                           \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                              \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                     \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                              \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)                      \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                         \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                           \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                                  \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                           \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample, glRenderbufferStorageMultisample) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)

namespace frontend::gl {

// The extern matters because this header is included by several source files: without it each of
// them would define its own copy of the pointers and the link would fail on duplicates. The symbol
// parameter goes unused here, but it has to be accepted because the table passes three arguments
// per row. The macro is undefined right after use so that it does not leak into the files that
// include this one, while GC_GL_FUNCTIONS stays defined because GlApi.cpp still needs it.
#define GC_GL_DECLARE(type, name, symbol) extern type name;
// No semicolon follows, because the macro puts one after each row. Callers write gl::Enable(...)
// as if it were a function; the call goes through the pointer, whose type also carries the
// platform's calling convention, which is why Load casts each address to exactly that type. The
// addresses come from the context that was current during Load, and on some platforms they may not
// be valid for a different one, so a second context would call for another Load.
GC_GL_FUNCTIONS(GC_GL_DECLARE)
#undef GC_GL_DECLARE

// Fetches every entry point from the current context; false (and the missing name in `missing`)
// when one is absent.
bool Load(const char** missing);

}  // namespace frontend::gl
