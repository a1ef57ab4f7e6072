/*
 * Moves the text into a new shared object, so even empty text gives a non-null string.
 */
#include "core/SharedString.h"

#include <utility>

SharedString::SharedString(std::string text)
    : text_(std::make_shared<const std::string>(std::move(text))) {}
