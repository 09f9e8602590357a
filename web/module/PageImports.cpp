// The page's side of the bridge: each call goes to the object the page put
// in Module.page before the run. Texts cross as UTF-8 with their length
// (PageText in PageText.js), so a NUL in an answer cannot cut it short.
#include "PageImports.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// The bodies are JavaScript, laid out as JavaScript.
// clang-format off

// Returns the answer in a malloc'd buffer: its length in the first four
// bytes, then the bytes.
EM_ASYNC_JS(char*, morbane_page_ask, (const char* caption, int captionSize, const char* prompt, int promptSize,
                                      const char* text, int textSize, const char* description,
                                      int descriptionSize), {
  const answer = await Module.page.ask(PageText(caption, captionSize), PageText(prompt, promptSize),
                                       PageText(text, textSize), PageText(description, descriptionSize));
  const size = lengthBytesUTF8(answer);
  const buffer = _malloc(size + 5);
  HEAP32[buffer >> 2] = size;
  stringToUTF8(answer, buffer + 4, size + 1);
  return buffer;
});

EM_JS(void, morbane_page_add_line, (int column, const char* text, int size), {
  Module.page.addLine(column, PageText(text, size));
});

EM_JS(void, morbane_page_add_point, (int series, double value, const char* label, int size), {
  Module.page.addPoint(series, value, PageText(label, size));
});

EM_ASYNC_JS(void, morbane_page_show_math_error, (const char* text, int size), {
  await Module.page.showMathError(PageText(text, size));
});

EM_ASYNC_JS(void, morbane_page_show_error, (const char* text, int size), {
  await Module.page.showError(PageText(text, size));
});

EM_JS(void, morbane_page_announce, (const char* text, int size), {
  Module.page.announce(PageText(text, size));
});

// clang-format on

int Size(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

namespace morbane::web {

std::string PageAsk(std::string_view caption, std::string_view prompt, std::string_view defaultText,
                    std::string_view description) {
  const std::unique_ptr<char, decltype(&std::free)> buffer(
      morbane_page_ask(caption.data(), Size(caption), prompt.data(), Size(prompt), defaultText.data(),
                       Size(defaultText), description.data(), Size(description)),
      &std::free);
  int size = 0;
  __builtin_memcpy(&size, buffer.get(), sizeof size);
  return std::string(buffer.get() + 4, static_cast<std::size_t>(size));
}

void PageAddLine(int column, std::string_view text) { morbane_page_add_line(column, text.data(), Size(text)); }

void PageAddPoint(int series, double value, std::string_view label) {
  morbane_page_add_point(series, value, label.data(), Size(label));
}

void PageShowMathError(std::string_view text) { morbane_page_show_math_error(text.data(), Size(text)); }

void PageShowError(std::string_view text) { morbane_page_show_error(text.data(), Size(text)); }

void PageAnnounce(std::string_view sentence) { morbane_page_announce(sentence.data(), Size(sentence)); }

}  // namespace morbane::web
