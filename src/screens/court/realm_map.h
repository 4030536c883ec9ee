#pragma once
// The realm map: the nine provinces, the two armies (or the rebel armies holding their places), the two foreign
// kingdoms and the progress bar of the great project, with an information panel on whoever is in charge. It is
// rebuilt from the world at every opening and changes nothing but the flag of a rebel army without a leader.
namespace root {

// Shows "map" under the main canvas and fills every slot, the bar and the markers.
void showmap();
// Shows "map/info" for num: 1 to 9 a province, 10 + a army a, 20 + k kingdom k, 30 + a rebel army a.
void showmapinfo(int num);

}  // namespace root
