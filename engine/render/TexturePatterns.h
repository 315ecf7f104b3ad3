// Textures drawn in code, so level pieces get markings without picture files:
//
//   "texture": { "pattern": "checker", "colors": ["#ffffff", "#1a1a1a"], "cells": 8 }   finish line
//   "texture": { "pattern": "stripes", "colors": ["#f2c230", "#1f1f24"], "cells": 6 }   hazard stripes on ramps
//   "texture": { "pattern": "road",    "colors": ["#44474f", "#f4f4f0"] }              asphalt, edge lines, dashed centre
//   "texture": { "pattern": "noise",   "colors": ["#6f9d4e", "#5d8a41"], "cells": 16 } grass, dirt
//
// On a box's top face and on a plane, u runs along z and v along x: a road's lines run along z.
// The same description gives the same texture.
#pragma once

#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace nj {

/// nullptr and `error` set when the description is wrong.
TexturePtr patternTexture(const nlohmann::json& description, std::string& error);

} // namespace nj
