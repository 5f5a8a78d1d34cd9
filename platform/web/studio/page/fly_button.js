// button#fly (and the F key) flies the level in hand in the game's own
// canvas; Escape or the gate brings the editor back as it was.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;

  function createFlyButton(studio, button) {
    function fly() {
      if (studio.engine.flying) return;
      const read = studio.engine.readLevel(studio.text, studio.name);
      if (!read.ok) {
        studio.say(read.message);
        return;
      }
      document.body.classList.add("flying");
      studio.flights = (studio.flights || 0) + 1;
      studio.engine.fly(studio.text, studio.shipText, (reason) => {
        document.body.classList.remove("flying");
        studio.lastFlight = reason;
        const said = { escape: "back from the flight (Escape)", gate: "back from the flight: the ship reached the gate" };
        studio.say(said[reason] || `back from the flight: ${reason}`);
      }, { name: studio.name });
    }
    button.addEventListener("click", fly);
    document.addEventListener("keydown", (event) => {
      if (studio.engine.flying || S.isTyping(event.target)) return;
      if ((event.key === "f" || event.key === "F") && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        fly();
      }
    });
    return { fly };
  }

  S.createFlyButton = createFlyButton;
})(typeof self !== "undefined" ? self : globalThis);
