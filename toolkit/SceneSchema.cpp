/*
 * Holds the table of element names and the attributes each accepts, and words the warnings for
 * attributes that are not in it. The constructor fills the table through declare, which merges
 * repeated declarations of one element; later calls only read it. unknownAttributes compares an
 * element with its entry and, for each stray name, asks didYouMean for a suggestion, which closest
 * picks by edit distance. The loader uses the same suggestion for unknown elements.
 */
#include "toolkit/SceneSchema.h"

#include <algorithm>
#include <cstring>

#include "toolkit/SceneFile.h"

namespace toolkit {

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions and
// swaps of two neighbours each count one.
size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b, so row 0 and
    // column 0 are pure insertions and deletions. The answer stands in the last cell.
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // The swap of neighbours looks two rows and columns back, hence the guard on i and j.
            // It makes "lable" one step from "label", where substitutions alone would count two.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

std::string lower(std::string s) {
    // Only ASCII letters change, whatever the locale; the bytes of other characters pass through.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

SceneSchema& SceneSchema::instance() {
    static SceneSchema schema;
    return schema;
}

SceneSchema::SceneSchema() {
    // Must be filled before the first declare, which copies these names into the accepted set of
    // each Node element.
    common_ = {"name",  "tag",    "z",        "globalz",  "anchor",  "ignoreanchor",   "size",
               "position", "x",   "y",        "scale",    "scalex",  "scaley",         "rotation",
               "color", "opacity", "cascadeopacity", "cascadecolor", "visible",
               // placement from the visible frame, and popups that hold the touches
               "pin", "margin", "fit", "box", "maxscale", "widearea", "widebox", "widemaxscale", "modal",
               // a node that is only there to move, hidden with reduced motion
               "motion"};
    const std::vector<std::string> label = {"text",  "align",      "valign",  "width", "bmfont",
                                            "fontsize", "dimensions", "font", "lineheight", "kerning",
                                            "overflow", "height", "textcolor"};
    // Takes the first list by value, so joining the label attributes to it leaves the shared list
    // as it was.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Node types.
    declare("node", {}, Kind::Node);
    declare("layer", {}, Kind::Node);
    declare("layercolor", {}, Kind::Node);
    declare("sprite", {"image", "flipx", "flipy"}, Kind::Node);
    declare("label", label, Kind::Node);
    declare("menu", {"enabled"}, Kind::Node);
    declare("menuitem", with({"callback", "enabled", "normal", "selected", "disabled"}, label), Kind::Node);
    declare("textmenuitem", with({"callback", "enabled", "normal", "selected", "disabled", "labeloffset"}, label),
            Kind::Node);
    declare("drawnode", {"linewidth"}, Kind::Node);
    declare("scrollview", {"inner", "direction", "bounce", "clipping", "touch"}, Kind::Node);
    // Drawing shapes inside a drawnode.
    declare("rect", {"from", "to", "fill", "border", "width"});
    declare("polygon", {"points", "fill", "border", "width"});
    declare("segment", {"from", "to", "radius", "color"});
    declare("line", {"from", "to", "color"});
    // The file's frame.
    declare("scene", {});
    declare("include", {"file"});
    // An empty list means that an attribute written on the element itself is reported; its
    // children have entries of their own.
    declare("events", {});
    declare("actions", {});
    declare("effects", {});
    // Event definitions and their steps.
    declare("event", {"name", "delay"});
    for (const char* step : {"show", "hide", "enable", "disable", "stop", "run"}) declare(step, {"node", "delay"});
    declare("action", {"name", "node", "delay"});
    declare("sound", {"name", "delay"});
    declare("music", {"name", "delay"});
    declare("stopmusic", {"delay"});
    declare("callback", {"name", "node", "delay"});
    // Actions (named actions and <run>); every action takes a tag.
    declare("moveto", {"duration", "to"});
    declare("moveby", {"duration", "by"});
    declare("scaleto", {"duration", "scale", "scalex", "scaley"});
    declare("scaleby", {"duration", "scale", "scalex", "scaley"});
    declare("fadein", {"duration"});
    declare("fadeout", {"duration"});
    declare("fadeto", {"duration", "opacity"});
    declare("delay", {"duration"});
    declare("sequence", {});
    declare("spawn", {});
    declare("repeat", {"times"});
    declare("repeatforever", {});
    // Adds to the entries made above instead of replacing them. "show" and "hide" are event steps
    // as well as actions, so they end up with "node", "delay" and "tag" together.
    for (const char* action : {"moveto", "moveby", "scaleto", "scaleby", "fadein", "fadeout", "fadeto", "delay",
                               "show", "hide", "sound", "event", "sequence", "spawn", "repeat", "repeatforever"})
        declare(action, {"tag"});
}

void SceneSchema::declare(const std::string& element, const std::vector<std::string>& attributes, Kind kind) {
    auto [it, added] = elements_.try_emplace(element);
    // byName_ holds the address of the entry, so entries of elements_ must stay in place and must
    // not be erased.
    if (added) byName_.emplace(it->first, &it->second);
    // A later declaration as Part keeps the kind the element already had, while another kind
    // replaces it. This has to be settled before the common attributes are added below.
    if (added || kind != Kind::Part) it->second.kind = kind;
    Element& e = it->second;
    e.attributes.insert(attributes.begin(), attributes.end());
    e.takes.clear();  // views of the set's strings, which stay where they are
    e.takes.insert(e.attributes.begin(), e.attributes.end());
    // Parts do not get the common names, so "scale" on a "rect" is reported although every node
    // type takes it.
    if (e.kind == Kind::Node) e.takes.insert(common_.begin(), common_.end());
}

const SceneSchema::Element* SceneSchema::find(std::string_view element) const {
    auto it = byName_.find(element);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> SceneSchema::elementNames() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : elements_) out.push_back(name);
    return out;
}

// False for an undeclared element too, so the answer does not tell an unknown element from an
// unknown attribute.
bool SceneSchema::takes(std::string_view element, std::string_view attribute) const {
    const Element* e = find(element);
    if (!e) return false;
    return e->takes.count(attribute) != 0;
}

std::vector<std::string> SceneSchema::unknownAttributes(const SceneElement& element) const {
    std::vector<std::string> out;
    const Element* e = find(element.nameView());
    // Undeclared elements yield no messages: the loader deals with those by name, and their
    // attributes cannot be judged here.
    if (!e || e->kind == Kind::Custom) return out;
    for (const SceneAttribute& a : element.attributes()) {
        const std::string_view name = a.nameView();
        if (e->takes.count(name) != 0) continue;
        // The list of candidates is built only once a stray name turns up. The element's own
        // attributes stand first, so they win over common ones at equal distance.
        std::vector<std::string> known(e->attributes.begin(), e->attributes.end());
        if (e->kind == Kind::Node) known.insert(known.end(), common_.begin(), common_.end());
        out.push_back(std::string("<") + element.name() + ">: unknown attribute '" + a.name() + "' ignored" +
                      didYouMean(a.name(), known));
    }
    return out;
}

void SceneSchema::reportUnknownAttributes(const SceneElement& element, const SceneFile& file) const {
    for (const std::string& message : unknownAttributes(element)) file.report(element, message);
}

std::string SceneSchema::closest(const std::string& word, const std::vector<std::string>& candidates) {
    // Both sides are compared in lower case, so "Scale" has distance 0 from "scale". The candidate
    // is returned in its own spelling, or an empty string when none is near enough.
    const std::string w = lower(word);
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        const size_t d = editDistance(w, lower(c));
        // Short names need a closer match: "x" is no misspelling of "z".
        const size_t shorter = std::min(w.size(), c.size());
        // The limit grows with the shorter word: none below 3 letters, 1 for 3 to 5, 2 for 6 to 8
        // and 3 from 9 on. "positon" against "position" has 7 letters, so 2 are allowed and the
        // one missing letter passes.
        const size_t allowed = shorter < 3 ? 0 : std::max<size_t>(1, std::min<size_t>(3, shorter / 3));
        if (d > allowed) continue;
        // The strict comparison keeps the earlier candidate on a tie.
        if (best.empty() || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

std::string SceneSchema::didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string c = closest(word, candidates);
    // The text starts with a space, so callers can append it to a message directly, and is empty
    // when nothing is close.
    return c.empty() ? std::string() : " (did you mean '" + c + "'?)";
}

}  // namespace toolkit
