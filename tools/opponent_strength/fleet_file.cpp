// tools/opponent_strength/fleet_file.cpp: each line checked whole before its fleet is kept.
#include "fleet_file.h"

#include <fstream>
#include <sstream>

#include "rules/moves.h"

namespace {

// One "column,row,h|v", nothing around it.
bool ReadShip(const std::string& word, rules::Placement* ship) {
    int column = 0;
    int row = 0;
    char way = 0;
    // Reading "3,4,v" gives column 3, ',', row 4, ',', 'v'; "0;1,h" fails on its first separator.
    std::istringstream in(word);
    char comma1 = 0;
    char comma2 = 0;
    if (!(in >> column >> comma1 >> row >> comma2 >> way) || comma1 != ',' || comma2 != ',' ||
        (way != 'h' && way != 'v') || in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    // The ship is written only once the whole word has been read.
    ship->first = {column, row};
    ship->vertical = way == 'v';
    return true;
}

}  // namespace

bool ReadFleetFile(const char* path, std::vector<Fleet>* fleets, std::string* error) {
    // Clearing first means the list holds only this file's fleets; a failure can leave the fleets
    // of earlier lines in it.
    fleets->clear();
    std::ifstream file(path);
    if (!file) {
        *error = std::string(path) + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        // Blank and comment lines count too, so the numbers in messages match the file's lines.
        ++number;
        const std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
        // With no '#', find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> ships;
        for (std::string word; words >> word;) ships.push_back(word);
        // Lines that are blank once comments are removed are skipped, not refused.
        if (ships.empty()) continue;
        if (ships.size() != rules::ShipsPerSide) {
            *error = where + "a fleet is five ships, " + std::to_string(ships.size()) + " given";
            return false;
        }
        Fleet fleet;
        // Each covered cell holds its ship's number, k+1, so an overlap names the earlier ship: in
        // "0,0,h 0,1,h 0,2,h 0,3,h 4,0,v", ship 5 finds 1 at (4,0).
        rules::Board taken{};
        for (int k = 0; k < rules::ShipsPerSide; ++k) {
            rules::Placement& ship = fleet[k];
            if (!ReadShip(ships[k], &ship)) {
                *error = where + "ship " + std::to_string(k + 1) + " \"" + ships[k] +
                         "\" is not column,row,h or column,row,v";
                return false;
            }
            // A ship of length L reaches L-1 cells past its first cell, along x when across and
            // along y when down.
            const int span = rules::ShipLengths[k] - 1;
            const int lastX = ship.first.x + (ship.vertical ? 0 : span);
            const int lastY = ship.first.y + (ship.vertical ? span : 0);
            // The first cell and the last cell are both checked, which covers negative starts and
            // ships running past the edge.
            if (ship.first.x < 0 || ship.first.y < 0 || lastX >= rules::BoardSize ||
                lastY >= rules::BoardSize) {
                *error = where + "ship " + std::to_string(k + 1) + " \"" + ships[k] +
                         "\" lies off the board";
                return false;
            }
            for (int i = 0; i <= span; ++i) {
                std::int32_t& cell = ship.vertical ? taken[ship.first.x][ship.first.y + i]
                                                   : taken[ship.first.x + i][ship.first.y];
                if (cell != 0) {
                    *error = where + "ships " + std::to_string(cell) + " and " +
                             std::to_string(k + 1) + " overlap";
                    return false;
                }
                cell = k + 1;
            }
        }
        // A fleet is kept only after all five of its ships have been read, found on the board and
        // found apart from one another.
        fleets->push_back(fleet);
    }
    // A file with no fleet is refused even if every line in it was acceptable.
    if (fleets->empty()) {
        *error = std::string(path) + ": no fleet in the file";
        return false;
    }
    return true;
}

void LayFleet(rules::Game& game, const Fleet& fleet) {
    rules::PlaceFleet(game, rules::Player, fleet);
}
