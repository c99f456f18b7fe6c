"""The menu screens of the canvas: main menu, settings, rate panel and the notice popup."""


def panels():
    """The menu screens' nodes, children of the canvas, drawn in this order."""
    return []


def manager_fields():
    """UIManager's references into these panels."""
    return {}


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    return {}
