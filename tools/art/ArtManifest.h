// The texture manifest and the data tables it names, read alike by the generator and the tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A row of a data table, keyed by column name.
using ArtRow = std::map<std::string, std::string>;

// One line of the manifest: a texture name (or a printf family over a data table) and its size.
struct ManifestEntry {
  std::string name;
  int w = 0, h = 0;
  std::string table;  // data table for a family, empty otherwise
};

// Reads the manifest; false when it is missing or a line lacks a positive size.
inline bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    ManifestEntry e;
    if (!(ls >> e.name)) continue;
    if (!(ls >> e.w >> e.h) || e.w <= 0 || e.h <= 0) return false;
    ls >> e.table;
    out.push_back(e);
  }
  return true;
}

// One line of a comma-separated table, cells trimmed.
inline std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> cells;
  std::string cur;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(cur);
      cur.clear();
    } else if (c != '\r' && c != '\n') {
      cur += c;
    }
  }
  cells.push_back(cur);
  for (auto& s : cells) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    s = (a == std::string::npos) ? "" : s.substr(a, b - a + 1);
  }
  return cells;
}

// Rows of a data table whose first row names the columns; rows without an ID are skipped.
inline std::vector<ArtRow> ReadTable(const std::string& path) {
  std::vector<ArtRow> rows;
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return rows;
  std::vector<std::string> header = SplitCsvLine(line);
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" ,\t\r\n") == std::string::npos) continue;
    std::vector<std::string> cells = SplitCsvLine(line);
    ArtRow row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    if (!row["ID"].empty()) rows.push_back(row);
  }
  return rows;
}

// The texture names of one manifest line with the table row each is drawn from: one name for a
// plain line, one per table row (by its ID) for a family.
inline std::vector<std::pair<std::string, ArtRow>> ExpandManifestEntry(const ManifestEntry& e,
                                                                       const std::vector<ArtRow>& rows) {
  std::vector<std::pair<std::string, ArtRow>> out;
  if (e.table.empty()) {
    out.emplace_back(e.name, ArtRow{});
    return out;
  }
  for (const ArtRow& r : rows) {
    char buf[256];
    std::snprintf(buf, sizeof buf, e.name.c_str(), std::atoi(r.at("ID").c_str()));
    out.emplace_back(buf, r);
  }
  return out;
}
