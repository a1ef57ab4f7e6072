/*
 * Records a frame's drawing as JSON instead of drawing it. Each drawing call builds one flat
 * array, the command's name first and then its numbers in a fixed order, and adds it to commands_.
 * Calls that could show nothing, such as an empty text or a missing texture, leave no command.
 * Take hands over the list as text and starts a new one, so the order of calls is the order in
 * which the page paints.
 */
#include "host/web/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

void Append(nlohmann::json& command, PixelRect rect) {
    command.insert(command.end(), {rect.x, rect.y, rect.width, rect.height});
}

void Append(nlohmann::json& command, PixelColour colour) {
    command.insert(command.end(), {colour.r, colour.g, colour.b, colour.a});
}

std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

} // namespace

void DrawList::Clear(PixelColour colour) {
    nlohmann::json command = {"clear"};
    Append(command, colour);
    Add(std::move(command));
}

void DrawList::Fill(PixelRect rect, PixelColour colour) {
    nlohmann::json command = {"fill"};
    Append(command, rect);
    Append(command, colour);
    Add(std::move(command));
}

void DrawList::Outline(PixelRect rect, PixelColour colour) {
    nlohmann::json command = {"outline"};
    Append(command, rect);
    Append(command, colour);
    Add(std::move(command));
}

bool DrawList::Picture(const std::filesystem::path& file, PixelRect box, PixelColour tint,
                       bool mirrored) {
    const std::filesystem::path relative = file.lexically_relative(assetDir_);
    // The relative path is empty when the two paths share no root, and starts with ".." when the
    // file lies outside the asset folder; the page could load neither. With the folder "/game",
    // "/game/a/b.svg" becomes "a/b.svg".
    if (relative.empty() || *relative.begin() == "..") {
        return false;
    }
    nlohmann::json command = {"picture", relative.generic_string()};
    Append(command, box);
    Append(command, tint);
    command.push_back(mirrored ? 1 : 0);
    Add(std::move(command));
    // True says only that the command was recorded; the file itself is not opened here.
    return true;
}

void DrawList::Text(std::string_view utf8, PixelRect box, int pixelSize, PixelColour colour,
                    bool centred) {
    if (utf8.empty() || pixelSize < 1) {
        return;
    }
    nlohmann::json command = {"text", std::string(utf8)};
    Append(command, box);
    command.push_back(pixelSize);
    Append(command, colour);
    command.push_back(centred ? 1 : 0);
    Add(std::move(command));
}

void DrawList::Clip(std::optional<PixelRect> rect) {
    if (!rect) {
        Add({"unclip"});
        return;
    }
    nlohmann::json command = {"clip"};
    Append(command, *rect);
    Add(std::move(command));
}

void DrawList::Texture(const std::shared_ptr<const platform::Texture2D>& texture, PixelRect box,
                       float gain) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        return;
    }
    nlohmann::json pixels = nlohmann::json::array();
    // The texture's rows run bottom-up, the canvas's top-down.
    for (int y = texture->height() - 1; y >= 0; --y) {
        for (int x = 0; x < texture->width(); ++x) {
            const platform::Color c = texture->GetPixel(x, y);
            // The gain brightens the colours alone; alpha keeps the texture's own value.
            pixels.insert(pixels.end(),
                          {Byte(c.r * gain), Byte(c.g * gain), Byte(c.b * gain), Byte(c.a)});
        }
    }
    nlohmann::json command = {"texture"};
    Append(command, box);
    command.insert(command.end(), {texture->width(), texture->height()});
    command.push_back(std::move(pixels));
    Add(std::move(command));
}

std::string DrawList::Take() {
    // Invalid UTF-8 in a text shows as U+FFFD rather than failing the frame.
    std::string text = commands_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // It must be an array again, not null, so that a frame without commands still gives "[]".
    commands_ = nlohmann::json::array();
    return text;
}
