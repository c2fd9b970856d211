/*
 * Converts grid positions to and from the comma-separated keys of saved maps. Reading splits the
 * text into views, then parses the first three strictly as integers, with the full text named in
 * each error.
 */
#include "data/GridPosConverter.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Pebblefen::Data {
namespace {

// One piece as a 32-bit integer: an optional sign, digits, surrounding blanks allowed.
int ParsePiece(std::string_view piece, std::string_view text) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("Grid position '" + std::string(text) + "': coordinate out of range");
    // Parsing "12a" stops after 12 without an error, so the end position must be checked too.
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty())
        throw std::invalid_argument("Grid position '" + std::string(text) + "': not an integer: '" +
                                    std::string(piece) + "'");
    return value;
}

}  // namespace

std::string GridPosConverter::ConvertTo(const GridPos* value) {
    // This text does not read back: ConvertFrom finds three empty pieces and throws
    // std::invalid_argument.
    if (value == nullptr) return ",,";
    return std::to_string(value->x) + "," + std::to_string(value->y) + "," + std::to_string(value->z);
}

GridPos GridPosConverter::ConvertFrom(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // "1,2" gives two pieces and fails here, while "3,-2,0,9" gives four and reads as (3,-2,0).
    if (pieces.size() < 3)
        throw std::out_of_range("Grid position '" + std::string(text) + "': needs three coordinates");
    return {ParsePiece(pieces[0], text), ParsePiece(pieces[1], text), ParsePiece(pieces[2], text)};
}

}  // namespace Pebblefen::Data
