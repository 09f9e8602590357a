#pragma once
// The application's standard error box: the error's message with a full
// stop appended by the byte rule, the application title as caption.
#include <QString>
#include <string>
#include <string_view>

// Appends a full stop unless the text is empty or its last byte is a full
// stop or lower (a blank, a control character, or ! " # $ % & ' ( ) * + , - .).
// A last byte of 128 or more, part of a character outside ASCII, gets one.
std::string WithFullStop(std::string_view message);

// Shows the box for a message given in UTF-8 and returns when it is closed.
void ShowStandardErrorBox(const QString& applicationTitle, std::string_view message);
