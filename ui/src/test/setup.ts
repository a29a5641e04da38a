// What the web view has and jsdom lacks, so views that use it can be rendered in tests.
Element.prototype.scrollTo ??= function scrollTo() {};
