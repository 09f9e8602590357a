#pragma once
// How the fields of an input line are separated: by tabs, as the boxes'
// answers are given, or by commas. Either way a field may be quoted as
// spreadsheets quote it (RFC 4180 with that separator): a field that begins
// with a quote runs to its closing quote and may hold separators, line
// breaks and doubled quotes.
namespace morbane::batch {

enum class FieldSeparator { Tab, Comma };

constexpr char SeparatorCharacter(FieldSeparator separator) { return separator == FieldSeparator::Tab ? '\t' : ','; }

}  // namespace morbane::batch
