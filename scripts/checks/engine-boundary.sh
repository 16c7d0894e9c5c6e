#!/usr/bin/env bash
# Game code and engine headers must not see SDL, OpenGL or Bullet: only the backends may. The glTF
# parser is seen by the model loader alone. The engine never reaches into the game.
set -euo pipefail
cd "$(dirname "$0")/../.."

# check_includes WHAT INCLUDE_PATTERN ALLOWED_FILES_PATTERN
check_includes() {
  local hits
  hits=$(grep -rnE "#[[:space:]]*include[[:space:]]*[<\"]($2)" src --include='*.h' --include='*.cpp' \
    | grep -vE "^($3):" || true)
  if [ -n "$hits" ]; then
    echo "$1 headers outside the files allowed to see them:"
    echo "$hits"
    exit 1
  fi
}
# GlApi.h is the backend's own header that picks the desktop's or the web's GL entry points.
check_includes "SDL, OpenGL or Bullet" 'SDL|GL/|GLES[0-9]/|epoxy/|bt[A-Z]|Bullet|LinearMath/|BulletCollision/|BulletDynamics/' \
  'src/platform/(sdl|bullet)/[^:]*\.cpp|src/platform/sdl/GlApi\.h'
check_includes "tinygltf" 'tiny_gltf' 'src/platform/model/GltfLoader\.cpp'
# The engine compiles with an include root that holds only src/platform; a relative include that climbs out
# of it would reach the game all the same.
climbs=$(grep -rnE '#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' src/platform || true)
if [ -n "$climbs" ]; then
  echo "engine includes that climb out of src/platform (include engine headers as \"platform/...\"):"
  echo "$climbs"
  exit 1
fi
echo "engine boundary ok"
