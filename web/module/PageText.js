// Prepended to the module: reads `size` bytes of UTF-8 at `pointer`, NULs
// included.
const pageTextDecoder = new TextDecoder();
function PageText(pointer, size) {
  return pageTextDecoder.decode(HEAPU8.subarray(pointer, pointer + size));
}
