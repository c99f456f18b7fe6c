"""The result screens of the canvas: the campaign win and lose panels, the two-player HUD and
its end panel."""


def panels():
    """The result screens' nodes, children of the canvas, drawn in this order."""
    return []


def manager_fields():
    """UIManager's references into these panels."""
    return {}


def language_labels():
    """LanguageManager's references to the labels of these panels, by label name."""
    return {}
