"""The collectible cards as the player sees them: the name and picture of each card id of the
card list (data/lists/cards.json). The menu's deck and the battle's victory panel both use them."""

CARDS = [
    dict(id=1, name="Fire Arrow", art="card_common", rarity="Common"),
    dict(id=2, name="Wind Arrow", art="card_rare", rarity="Rare"),
    dict(id=3, name="Boulder Shot", art="card_epic", rarity="Epic"),
    dict(id=4, name="Fireball", art="card_legend", rarity="Legendary"),
]


def card(card_id):
    for c in CARDS:
        if c["id"] == card_id:
            return c
    raise KeyError("no collectible card %d" % card_id)
