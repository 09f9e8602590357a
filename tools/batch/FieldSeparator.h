#pragma once
// How the fields of an input line are separated: by tabs, as the boxes'
// answers are given, or by commas with the quoting of RFC 4180, as
// spreadsheets write CSV.
namespace morbane::batch {

enum class FieldSeparator { Tab, Comma };

}  // namespace morbane::batch
