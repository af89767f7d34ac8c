# Build step (cmake -P): copies each asset under its hashed served name and writes the table that
# maps declared paths to served names, plus the vendored page script as a byte array.
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" extras "${EXTRAS}")

set(rows "")
foreach(f ${files})
  file(SHA256 ${SOURCE_DIR}/${f} digest)
  string(SUBSTRING ${digest} 0 16 hash)
  get_filename_component(dir ${f} DIRECTORY)
  get_filename_component(name ${f} NAME)
  string(REGEX MATCH "^[^.]+" stem ${name})
  string(REGEX REPLACE "^[^.]+" "" ext ${name})
  if(dir)
    set(served "${dir}/${stem}-${hash}${ext}")
  else()
    set(served "${stem}-${hash}${ext}")
  endif()
  file(MAKE_DIRECTORY ${OUTPUT_DIR}/${dir})
  file(COPY_FILE ${SOURCE_DIR}/${f} ${OUTPUT_DIR}/${served} ONLY_IF_DIFFERENT)
  string(APPEND rows "    {\"${f}\", \"${served}\"},\n")
endforeach()
foreach(f ${extras})
  get_filename_component(dir ${f} DIRECTORY)
  file(MAKE_DIRECTORY ${OUTPUT_DIR}/${dir})
  file(COPY_FILE ${SOURCE_DIR}/${f} ${OUTPUT_DIR}/${f} ONLY_IF_DIFFERENT)
endforeach()

set(manifest "// Generated at build time: declared asset paths and their hashed served names.
#include \"shell/asset_manifest.hpp\"

namespace plinthora::shell {
namespace {
constexpr AssetEntry kEntries[] = {
${rows}};
}  // namespace

std::span<const AssetEntry> asset_entries() {
    return kEntries;
}
}  // namespace plinthora::shell
")
file(WRITE ${MANIFEST}.tmp "${manifest}")
file(COPY_FILE ${MANIFEST}.tmp ${MANIFEST} ONLY_IF_DIFFERENT)
file(REMOVE ${MANIFEST}.tmp)

file(READ ${MORPHDOM} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
set(scripts "// Generated at build time: the DOM patching library taken from npm.
#include \"shell/page_scripts.hpp\"

namespace plinthora::shell {
namespace {
constexpr unsigned char kMorphdom[] = {
${bytes}};
}  // namespace

std::string_view morphdom_script() {
    return {reinterpret_cast<const char*>(kMorphdom), sizeof kMorphdom};
}
}  // namespace plinthora::shell
")
file(WRITE ${SCRIPTS}.tmp "${scripts}")
file(COPY_FILE ${SCRIPTS}.tmp ${SCRIPTS} ONLY_IF_DIFFERENT)
file(REMOVE ${SCRIPTS}.tmp)
file(TOUCH ${STAMP})
