#pragma once
// The carousel demo: a 400-wide panel of five labelled items moved with its two arrows, and a
// second one under it moved by swiping across it.

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

void BuildCarouselDemo(eng::Engine& e, ContentStore& store);

}  // namespace content
