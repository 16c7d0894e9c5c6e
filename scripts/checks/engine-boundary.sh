#!/usr/bin/env bash
# Game code and engine headers must not see SDL, OpenGL or Bullet: only the backends may. The glTF
# parser is seen by the model loader alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|epoxy/|bt[A-Z]|Bullet|LinearMath/|BulletCollision/|BulletDynamics/)'
hits=$(grep -rnE "$pattern" src --include='*.h' --include='*.cpp' \
  | grep -vE '^src/platform/(sdl|bullet)/[^:]*\.cpp:' || true)
if [ -n "$hits" ]; then
  echo "SDL, OpenGL or Bullet headers outside the backend sources:"
  echo "$hits"
  exit 1
fi
gltf=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"]tiny_gltf' src --include='*.h' --include='*.cpp' \
  | grep -vE '^src/platform/model/GltfLoader\.cpp:' || true)
if [ -n "$gltf" ]; then
  echo "tinygltf headers outside the model loader:"
  echo "$gltf"
  exit 1
fi
echo "engine boundary ok"
