#!/usr/bin/env bash
# Validates every shipped model (data/Models/**/*.glb) with the Khronos glTF validator: fails on any
# error, and lists each file's warnings. The validator's npm package, pinned below, is installed once
# into PELMORA_TOOLS_DIR (default ~/.cache/pelmora-tools), never globally; node and npm come from Debian.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=2.0.0-dev.3.10
tools=${PELMORA_TOOLS_DIR:-$HOME/.cache/pelmora-tools}
dir=$tools/gltf-validator-$version

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "gltf-validate: installing node and npm"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm
fi
if [ ! -f "$dir/node_modules/gltf-validator/package.json" ]; then
  echo "gltf-validate: installing gltf-validator@$version into $dir"
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --no-save --loglevel=error "gltf-validator@$version"
fi

mapfile -d '' models < <(find data/Models -type f -name '*.glb' -print0 | sort -z)
if [ ${#models[@]} -eq 0 ]; then
  echo "gltf-validate: no models under data/Models" >&2
  exit 1
fi
node - "$dir/node_modules/gltf-validator" "${models[@]}" <<'EOF'
const fs = require('fs');
const [validatorPath, ...files] = process.argv.slice(2);
const validator = require(validatorPath);
(async () => {
  let failed = 0;
  for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)),
                                                 {uri: file, maxIssues: 0, writeTimestamp: false});
    const counts = {};
    for (const message of report.issues.messages) {
      if (message.severity > 1) continue;  // infos and hints
      const key = (message.severity === 0 ? 'error ' : 'warning ') + message.code;
      counts[key] = (counts[key] || 0) + 1;
    }
    const summary = Object.entries(counts).map(([key, n]) => `${n} ${key}`).join(', ');
    console.log(`${file}: ${report.issues.numErrors} errors, ${report.issues.numWarnings} warnings` +
                (summary ? ` (${summary})` : ''));
    if (report.issues.numErrors > 0) {
      failed++;
      for (const message of report.issues.messages.filter((m) => m.severity === 0).slice(0, 5))
        console.log(`  ${message.code} at ${message.pointer || message.offset}: ${message.message}`);
    }
  }
  if (failed > 0) {
    console.error(`gltf-validate: ${failed} of ${files.length} models have errors; regenerate them with ` +
                  'build/tools/pelmora-models/pelmora-models');
    process.exit(1);
  }
  console.log(`gltf-validate ok: ${files.length} models, validator ${validator.version()}`);
})().catch((error) => {
  console.error(`gltf-validate: ${error}`);
  process.exit(1);
});
EOF
