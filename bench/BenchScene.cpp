/*
 * Writes a scene file as XML text in one pass through a single stream, nodes first and events
 * last; nothing is kept between calls, so the same count gives the same text.
 */
#include "bench/BenchScene.h"

#include <sstream>

namespace bench {

std::string generatedSceneFile(int nodes) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene>\n";
    int made = 0;
    for (int group = 0; made < nodes; ++group) {
        xml << "  <node name=\"group" << group << "\" x=\"" << (group % 10) * 48 << "\" y=\"" << (group / 10) * 32
            << "\">\n";
        ++made;
        // The group counts as a node too, so a full group is ten: itself, a label, a colour layer
        // and seven sprites. Asking for 25 gives two full groups and a third with four children.
        for (int i = 0; i < 9 && made < nodes; ++i, ++made) {
            const std::string name = "item" + std::to_string(made);
            if (i == 0) {
                xml << "    <label name=\"" << name << "\" text=\"Level " << made
                    << "\" font=\"DejaVu Sans\" fontsize=\"12\" x=\"4\" y=\"4\"/>\n";
            } else if (i == 1) {
                xml << "    <layercolor name=\"" << name << "\" color=\"40,80,120,200\" size=\"40,20\"/>\n";
            } else {
                xml << "    <sprite name=\"" << name << "\" image=\"bench::square.png\" x=\"" << i * 4
                    << "\" y=\"" << i * 2 << "\" scale=\"0.5\" opacity=\"200\"/>\n";
            }
        }
        xml << "  </node>\n";
    }
    xml << "  <events>\n";
    // The events name group0 to group5, and the sixth group exists from 51 nodes on.
    for (int e = 0; e < 5; ++e)
        xml << "    <event name=\"onShow" << e << "\"><show node=\"group" << e << "\"/><hide node=\"group" << e + 1
            << "\"/></event>\n";
    xml << "  </events>\n</scene>\n";
    return xml.str();
}

}  // namespace bench
