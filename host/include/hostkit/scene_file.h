#pragma once
// The host's scene files.
//
// A scene file is a UTF-8 JSON text with one block per object: the scene's cameras, its devices
// and its shaders, in the scene's order. A block gives the object's kind and name, every property
// it has (name, kind, value; object lists as the names of the objects they hold) and, for a
// shader, the fields the shader wrote of its own through FBFbxObject. The file also holds the
// current camera and the transport's frame and range. README.md describes the format.
//
// Loading is strict and all-or-nothing: a file that is malformed in any way is refused with
// "FILE:LINE: expected ..." (FILE the path escaped onto one line) and the scene is left exactly
// as it was. Paths are bytes, read and written as whole_file.h describes.

#include <string>

#include "hostkit/host.h"

namespace hostkit {

// The text of the scene as SaveScene writes it; the same scene always gives the same text.
// False, with a reason, when the scene holds something a scene file cannot: a text that is not
// UTF-8, a number that is not finite, a property of another kind, a list holding an object that
// is not saved, a shader that no registered creator made, or two objects of one name.
bool SceneText(Host& host, std::string* text, std::string* error);

// Writes the scene to path. The text goes to a temporary file beside it that replaces path only
// once all of it is on the disk, so an existing file is never left half-written. False with
// "cannot save "PATH": reason" for a scene a file cannot hold, "cannot write "PATH": reason"
// (the system's) for a file that cannot be written.
bool SaveScene(Host& host, const std::string& path, std::string* error);

// Replaces the scene's cameras, devices and shaders with those of the file, makes its camera the
// current one and sets the transport. Properties are restored first, object lists after them
// (each list raising the connection notification as any change does), and last each shader's
// FbxRetrieve reads its fields. False, with the reason and the scene as it was, when the file
// cannot be read or is refused.
bool LoadScene(Host& host, const std::string& path, std::string* error);
// The same for a text in memory; fileName names it in messages.
bool LoadSceneText(Host& host, const std::string& text, const std::string& fileName,
                   std::string* error);

} // namespace hostkit
