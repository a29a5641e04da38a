// What the web view has and jsdom lacks, so views that use it can be rendered in tests.
Element.prototype.scrollTo ??= function scrollTo() {};
// jsdom draws nothing into a canvas: views see a canvas without a 2D context (and jsdom stays quiet).
HTMLCanvasElement.prototype.getContext = () => null;
