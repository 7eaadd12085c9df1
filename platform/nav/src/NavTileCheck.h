#pragma once
// Detour trusts a tile's header: its counts say where each array starts, and its
// polygons' indices are used unchecked. A cache file can pass its checksum and still
// hold a tile whose header lies (a crafted or mis-written file), so every cached tile
// is checked against its own bytes before Detour sees it.
#include <DetourNavMesh.h>

#include <string>
#include <vector>

namespace ob {

// True when the tile's header matches its size and every index inside the tile
// points into its arrays; otherwise false with the first fault in `why`.
bool checkNavTile(const std::vector<unsigned char>& tile, const dtNavMeshParams& params,
                  std::string& why);

}  // namespace ob
